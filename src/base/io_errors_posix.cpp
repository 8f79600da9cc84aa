// The table of the program's I/O errors for POSIX systems: errno values to codes and messages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cerrno>
#include <system_error>

#include "base/io_errors.h"
#include "base/io_errors_table.h"

namespace vog {
namespace {

// The one table of the program's I/O errors. An errno found in no row is reported under its
// own number as "E/A-Fehler <n>".
constexpr std::array<IoErrorRow, 14> kIoErrors{{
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
    // Findings of Windows only, worded as there: every program code has its words.
    {kIoSharingViolation, "Die Datei wird von einem anderen Programm verwendet", {}},
    {kIoLockViolation, "Die Datei ist von einem anderen Programm gesperrt", {}},
}};

}  // namespace

std::span<const IoErrorRow> IoErrorRows() { return kIoErrors; }

std::string SystemErrorText(int err) { return std::system_category().message(err); }

}  // namespace vog
