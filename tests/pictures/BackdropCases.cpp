// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "tests/pictures/BackdropCases.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

// Joins the folder named by RIVURIDO_PICTURES_DIR with the case's file name.
std::filesystem::path CommittedPicture(const TBackdropCase& backdrop) {
  return std::filesystem::path(RIVURIDO_PICTURES_DIR) / backdrop.FileName;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file throws, so it cannot pass as an empty byte vector.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // istreambuf_iterator copies every byte unchanged, whitespace included.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The suffix must be a valid test name.
std::string BackdropCaseName(const testing::TestParamInfo<TBackdropCase>& info) {
  return info.param.Name;
}

void PrintTo(const TBackdropCase& backdrop, std::ostream* out) { *out << backdrop.FileName; }
