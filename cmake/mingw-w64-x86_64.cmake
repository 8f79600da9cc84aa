# CMake toolchain for 64-bit Windows programs, built with Debian's mingw-w64 cross compilers
# and linked statically, so that each .exe runs with nothing installed beside it. It also
# finds the static Qt, QScintilla and GoogleTest that scripts/build-windows-qt puts into the
# Windows cache folder: $VOG_WINDOWS_CACHE, or ~/.cache/vog-windows.
# SPDX-License-Identifier: GPL-3.0-or-later
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

# The posix thread model: std::thread, std::mutex and Qt 6 need it (the win32 model has none).
set(VOG_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VOG_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOG_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VOG_MINGW_TRIPLE}-windres)

# -static also for libgcc and libstdc++: -static-libgcc alone still leaves libgcc_s_seh-1.dll
# and libwinpthread-1.dll behind.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The cache folder, also in try_compile projects, which see the environment but not our cache.
if(DEFINED ENV{VOG_WINDOWS_CACHE} AND NOT "$ENV{VOG_WINDOWS_CACHE}" STREQUAL "")
  set(VOG_WINDOWS_CACHE "$ENV{VOG_WINDOWS_CACHE}")
else()
  set(VOG_WINDOWS_CACHE "$ENV{HOME}/.cache/vog-windows")
endif()

# Libraries, headers and CMake packages come from the mingw sysroot and the cache only, never
# from the Linux system; programs (compilers, moc from the host Qt) from the Linux system.
set(CMAKE_FIND_ROOT_PATH /usr/${VOG_MINGW_TRIPLE} ${VOG_WINDOWS_CACHE}/qt
                         ${VOG_WINDOWS_CACHE}/googletest)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Windows Qt's moc, rcc and uic are the Linux Qt's of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
