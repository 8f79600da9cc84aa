// The table of the program's I/O errors for Windows: GetLastError codes to codes and messages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <array>

#include "base/io_errors.h"
#include "base/io_errors_table.h"
#include "base/text_windows.h"

namespace vog {
namespace {

// Codes that mingw-w64's headers do not name.
constexpr int kErrorDirectoryNotSupported = 336;
constexpr int kErrorDiskQuotaExceeded = 1295;

// The one table of the program's I/O errors. The program's codes 2 to 5 are Windows' own
// numbers for the same failures (3 is a path whose folder is missing or whose name is
// malformed); a code found in no row is reported under its own number as "E/A-Fehler <n>".
constexpr std::array<IoErrorRow, 14> kIoErrors{{
    {kIoFileNotFound, "Datei nicht gefunden", {ERROR_FILE_NOT_FOUND}},
    {kIoInvalidName,
     "Ungültiger Dateiname",
     {ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME, ERROR_BAD_PATHNAME, ERROR_FILENAME_EXCED_RANGE,
      ERROR_DIRECTORY, ERROR_INVALID_DRIVE, ERROR_NO_UNICODE_TRANSLATION, ERROR_BAD_NETPATH,
      ERROR_BAD_NET_NAME}},
    {kIoTooManyFiles, "Zu viele geöffnete Dateien", {ERROR_TOO_MANY_OPEN_FILES}},
    {kIoAccessDenied,
     "Dateizugriff verweigert",
     {ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT, ERROR_PRIVILEGE_NOT_HELD, ERROR_DELETE_PENDING,
      ERROR_CANNOT_MAKE, kErrorDirectoryNotSupported}},
    {kIoReadPastEnd, "Versuch hinter dem Dateiende zu lesen", {ERROR_HANDLE_EOF}},
    {kIoDiskFull,
     "Zu wenig Speicherplatz",
     {ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, kErrorDiskQuotaExceeded, ERROR_FILE_TOO_LARGE}},
    // A reparse point that no driver of the system knows how to open (a socket, a file of the
    // Linux subsystem) is reported by Windows as a file it cannot access.
    {kIoNotRegularFile, "Keine reguläre Datei (Pipe, Gerät oder Socket)", {ERROR_CANT_ACCESS_FILE}},
    {kIoUnsafeOverwrite,
     "Die Datei kann nur an Ort und Stelle überschrieben werden, und diese Datei (komprimiert, "
     "Sparse-Datei oder mit Integritätsdatenstrom) könnte dabei bei vollem Datenträger den alten "
     "Inhalt verlieren",
     {}},
    // Findings of POSIX systems only, worded as there: every program code has its words.
    {kIoForeignLink,
     "Symbolischer Link eines anderen Benutzers in einem für alle beschreibbaren Ordner; ihm "
     "wird nicht gefolgt",
     {}},
    {kIoKernelFileSystem,
     "Datei eines Dateisystems des Kernels (/proc, /sys, /dev ...); dort wird nichts geschrieben",
     {}},
    {kIoFileLocked, "Die Datei wird gerade von einem anderen Programm geschrieben", {}},
    {kIoInputIsOutput, "Eingabedatei ist Ausgabedatei", {}},
    {kIoSharingViolation,
     "Die Datei wird von einem anderen Programm verwendet",
     {ERROR_SHARING_VIOLATION}},
    {kIoLockViolation, "Die Datei ist von einem anderen Programm gesperrt", {ERROR_LOCK_VIOLATION}},
}};

}  // namespace

std::span<const IoErrorRow> IoErrorRows() { return kIoErrors; }

std::string SystemErrorText(int err) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(err), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
  ::LocalFree(text);
  // Windows ends its messages with a full stop and a line break; without them they read as
  // the POSIX systems' descriptions do, and the error box adds the stop.
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
    message.pop_back();
  }
  if (!message.empty() && message.back() == L'.') message.pop_back();
  if (message.empty()) return "Fehler " + std::to_string(err);
  return win::Utf8FromWide(message);
}

}  // namespace vog
