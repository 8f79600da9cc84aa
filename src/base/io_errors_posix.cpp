// The table of the program's I/O errors for POSIX systems: errno values to codes and messages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cerrno>
#include <system_error>

#include "base/io_errors.h"

namespace vog {
namespace {

struct IoErrorRow {
  int code;
  const char* message;
  std::array<int, 4> errnos;  // the OS errors reported under this code; 0 pads the row
};

// The one table of the program's I/O errors. An errno found in no row is reported under its
// own number as "E/A-Fehler <n>".
constexpr std::array<IoErrorRow, 12> kIoErrors{{
    {kIoFileNotFound, "Datei nicht gefunden", {ENOENT}},
    {kIoInvalidName, "Ungültiger Dateiname", {ENAMETOOLONG, EINVAL, ENOTDIR}},
    {kIoTooManyFiles, "Zu viele geöffnete Dateien", {EMFILE, ENFILE}},
    {kIoAccessDenied, "Dateizugriff verweigert", {EACCES, EPERM, EROFS, EISDIR}},
    {kIoReadPastEnd, "Versuch hinter dem Dateiende zu lesen", {}},
    {kIoDiskFull, "Zu wenig Speicherplatz", {ENOSPC, EDQUOT, EFBIG}},
    {kIoNotRegularFile, "Keine reguläre Datei (Pipe, Gerät oder Socket)", {}},
    {kIoUnsafeOverwrite,
     "Die Datei kann nur an Ort und Stelle überschrieben werden, und dieses Dateisystem (btrfs, "
     "ZFS, bcachefs) könnte dabei bei vollem Datenträger den alten Inhalt verlieren",
     {}},
    {kIoForeignLink,
     "Symbolischer Link eines anderen Benutzers in einem für alle beschreibbaren Ordner; ihm "
     "wird nicht gefolgt",
     {}},
    {kIoKernelFileSystem,
     "Datei eines Dateisystems des Kernels (/proc, /sys, /dev ...); dort wird nichts geschrieben",
     {}},
    {kIoFileLocked, "Die Datei wird gerade von einem anderen Programm geschrieben", {}},
    {kIoInputIsOutput, "Eingabedatei ist Ausgabedatei", {}},
}};

const IoErrorRow* RowForErrno(int err) {
  for (const IoErrorRow& row : kIoErrors) {
    for (int e : row.errnos) {
      if (e != 0 && e == err) return &row;
    }
  }
  return nullptr;
}

// Worded from the errno, not from the code: an unlisted errno can share its number with one
// of the program's codes (EIO is 5), and must still read "E/A-Fehler 5", not "Dateizugriff
// verweigert".
std::string MessageForErrno(int err) {
  const IoErrorRow* row = RowForErrno(err);
  return row ? row->message : "E/A-Fehler " + std::to_string(err);
}

}  // namespace

std::string IoMessage(int code) {
  for (const IoErrorRow& row : kIoErrors) {
    if (row.code == code) return row.message;
  }
  return "E/A-Fehler " + std::to_string(code);
}

int IoCodeFromOsError(int err) {
  const IoErrorRow* row = RowForErrno(err);
  return row ? row->code : err;
}

VogError IoErrorFromOsError(int err) {
  return VogError(MessageForErrno(err), IoCodeFromOsError(err));
}

std::string SystemErrorText(int err) { return std::system_category().message(err); }

FileError::FileError(int osError)
    : VogError(MessageForErrno(osError), IoCodeFromOsError(osError)), osError_(osError) {}

FileError::FileError(int code, int osError) : VogError(IoMessage(code), code), osError_(osError) {}

FileError FileError::FromCode(int code) { return FileError(code, 0); }

}  // namespace vog
