// Fuzzes cutting script bytes into lines and joining them back.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "mission/text_file.h"

namespace {

// The breaks of a text counted byte by byte: CR LF is one, a lone CR or LF one each.
struct Breaks {
  std::size_t crLf = 0;
  std::size_t cr = 0;
  std::size_t lf = 0;
  std::size_t total() const { return crLf + cr + lf; }
};

Breaks CountBreaks(std::string_view bytes) {
  Breaks breaks;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++breaks.crLf;
      ++i;
    } else if (bytes[i] == '\r') {
      ++breaks.cr;
    } else if (bytes[i] == '\n') {
      ++breaks.lf;
    }
  }
  return breaks;
}

std::string WithoutBreakBytes(std::string_view bytes) {
  std::string kept;
  for (char c : bytes) {
    if (c != '\r' && c != '\n') kept += c;
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = vog::fuzz::AsBytes(data, size);
  const vog::ScriptDocument doc = vog::ParseScriptText(bytes);

  std::string concatenated;
  for (const std::string& line : doc.lines) {
    VOG_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    concatenated += line;
  }
  // Nothing but the breaks is dropped, and every break ends exactly one line.
  VOG_FUZZ_CHECK(concatenated == WithoutBreakBytes(bytes));
  const Breaks breaks = CountBreaks(bytes);
  VOG_FUZZ_CHECK(doc.lines.size() == (bytes.empty() ? 0 : breaks.total() + 1));

  const bool hasCr = bytes.find('\r') != std::string_view::npos;
  const bool hasLf = bytes.find('\n') != std::string_view::npos;
  const vog::LineBreakStyle style = hasCr && !hasLf   ? vog::LineBreakStyle::Cr
                                    : hasLf && !hasCr ? vog::LineBreakStyle::Lf
                                                      : vog::LineBreakStyle::CrLf;
  VOG_FUZZ_CHECK(doc.style == style);

  const std::string joined = vog::JoinScriptText(doc.lines, doc.style);
  const vog::ScriptDocument again = vog::ParseScriptText(joined);
  // The style comes back too: the joined text only has breaks of that style.
  VOG_FUZZ_CHECK(again == doc);

  // One kind of break only (or none): saving what was loaded gives the file back unchanged.
  const bool oneKind = (breaks.cr == 0 && breaks.lf == 0) || (breaks.crLf == 0 && breaks.cr == 0) ||
                       (breaks.crLf == 0 && breaks.lf == 0);
  if (oneKind) VOG_FUZZ_CHECK(joined == bytes);
  return 0;
}
