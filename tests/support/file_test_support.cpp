// Scratch folders, byte files and test outcomes, the same on every system.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/vog_error.h"
#include "support/file_test_support.h"

namespace vog::test {

namespace {

std::string NameOf(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

std::vector<std::string> ScratchDir::entries() const {
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(FsPath(path_))) {
    names.push_back(NameOf(entry.path()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadByteString(const std::string& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes ReadBytes(const std::string& path) {
  const std::string bytes = ReadByteString(path);
  return Bytes(bytes.begin(), bytes.end());
}

Bytes PatternBytes(std::size_t size) {
  Bytes bytes(size);
  // A period of 251 (prime) does not line up with any block or word size.
  for (std::size_t k = 0; k < size; ++k)
    bytes[k] = static_cast<std::uint8_t>((k * 7 + k / 251) & 0xFF);
  return bytes;
}

Bytes Flipped(const Bytes& bytes) {
  Bytes out(bytes);
  for (auto& b : out) b = static_cast<std::uint8_t>(b ^ 0xEF);
  return out;
}

std::string Flipped(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xEF);
  return bytes;
}

std::string Outcome(const std::function<void()>& step) {
  try {
    step();
    return "";
  } catch (const VogError& e) {
    return "code " + (e.ioCode() ? std::to_string(*e.ioCode()) : std::string("-")) + ": " +
           e.message();
  } catch (const std::exception& e) {
    return std::string("other: ") + e.what();
  }
}

std::string MessageOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const VogError& e) {
    return e.message();
  }
  return "";
}

}  // namespace vog::test
