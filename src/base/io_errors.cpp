// The program's I/O errors worded from the system's table, the same way on every system.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/io_errors.h"

#include "base/io_errors_table.h"

namespace vog {
namespace {

const IoErrorRow* RowForOsError(int err) {
  for (const IoErrorRow& row : IoErrorRows()) {
    for (int e : row.osErrors) {
      if (e != 0 && e == err) return &row;
    }
  }
  return nullptr;
}

// Worded from the OS's number, not from the code: an unlisted number can share its value with
// one of the program's codes (EIO is 5), and must still read "E/A-Fehler 5", not
// "Dateizugriff verweigert".
std::string MessageForOsError(int err) {
  const IoErrorRow* row = RowForOsError(err);
  return row ? row->message : "E/A-Fehler " + std::to_string(err);
}

}  // namespace

std::string IoMessage(int code) {
  for (const IoErrorRow& row : IoErrorRows()) {
    if (row.code == code) return row.message;
  }
  return "E/A-Fehler " + std::to_string(code);
}

int IoCodeFromOsError(int err) {
  const IoErrorRow* row = RowForOsError(err);
  return row ? row->code : err;
}

VogError IoErrorFromOsError(int err) {
  return VogError(MessageForOsError(err), IoCodeFromOsError(err));
}

FileError::FileError(int osError)
    : VogError(MessageForOsError(osError), IoCodeFromOsError(osError)), osError_(osError) {}

FileError::FileError(int code, int osError) : VogError(IoMessage(code), code), osError_(osError) {}

FileError FileError::FromCode(int code) { return FileError(code, 0); }

}  // namespace vog
