// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// Writes every byte, from `offset` on, or at the file's position when it is
// negative, going on after an interrupted call. False, with errno, when the
// system stores fewer.
bool WriteAll(int fd, const char* data, std::size_t size, off_t offset = -1);

// The whole content of a file, read in one call where it is as long as its
// status said. False, with errno, when it cannot be read.
bool ReadAll(int fd, off_t expectedSize, std::string& content);
