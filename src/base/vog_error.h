// The program's one error type and the text rule of its error box.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vog {

// A failing step throws this; the window layer shows it in the error box.
// ioCode carries the I/O error number (2, 3, 4, 5, 100, 101 or an OS number) when there is one.
class VogError : public std::runtime_error {
 public:
  explicit VogError(std::string message, std::optional<int> ioCode = std::nullopt);

  const std::string& message() const { return message_; }
  std::optional<int> ioCode() const { return ioCode_; }

 private:
  std::string message_;
  std::optional<int> ioCode_;
};

// The message of a failing allocation, wherever a command runs out of memory.
inline constexpr char kOutOfMemoryMessage[] = "Zu wenig Arbeitsspeicher";

// Runs step and returns what it returns. Running out of memory inside it (std::bad_alloc, or
// std::length_error for a size no container can hold) ends it with VogError
// kOutOfMemoryMessage instead: the one place where a failed allocation becomes the program's
// own message.
template <class Step>
decltype(auto) OutOfMemoryAsVogError(Step&& step) {
  try {
    return std::forward<Step>(step)();
  } catch (const std::bad_alloc&) {
    throw VogError(kOutOfMemoryMessage);
  } catch (const std::length_error&) {
    throw VogError(kOutOfMemoryMessage);
  }
}

// The text the error box shows: the message, with a full stop added when its last byte comes
// after '.' in byte order (letters and digits do; ')' and '.' itself do not).
std::string ErrorBoxText(std::string_view message);

}  // namespace vog
