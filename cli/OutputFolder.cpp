// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "cli/OutputFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <system_error>

#include "shared/PageFile.h"

TOutputFolder::TOutputFolder(std::string path)
    : path_(std::move(path)), fd_(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) {
    throw std::system_error(errno, std::generic_category(),
                            "cannot open the folder '" + path_ + "'");
  }
}

TOutputFolder::~TOutputFolder() { ::close(fd_); }

std::optional<std::string> TOutputFolder::Refusal(const std::string& fileName) const {
  struct stat entry {};
  if (::fstatat(fd_, fileName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return std::system_error(errno, std::generic_category(), fileName).what();
  }
  if (S_ISLNK(entry.st_mode)) return fileName + " is a symbolic link, which a page never replaces";
  if (!S_ISREG(entry.st_mode)) return fileName + " is there and is not a plain file";
  return std::nullopt;
}

// Pages are written by path, through the same writer as Save to file; a
// folder swapped for another, or for a link, under the same path is no
// longer the folder that was checked.
bool TOutputFolder::IsStillAtPath() const {
  struct stat opened {};
  struct stat atPath {};
  return ::fstat(fd_, &opened) == 0 && ::stat(path_.c_str(), &atPath) == 0 &&
         opened.st_dev == atPath.st_dev && opened.st_ino == atPath.st_ino;
}

void TOutputFolder::Write(const std::string& fileName, std::string_view bytes) const {
  // Checked again just before writing: the folder may have changed since
  // the whole list was checked.
  const std::string path = path_ + "/" + fileName;
  if (!IsStillAtPath()) {
    throw EFCreateError("Cannot create file \"" + path + "\". The folder was moved or replaced");
  }
  if (const auto refusal = Refusal(fileName)) {
    throw EFCreateError("Cannot create file \"" + path + "\". " + *refusal);
  }
  WritePageFile(QFile::decodeName(QByteArray::fromStdString(path)),
                QByteArray(bytes.data(), qsizetype(bytes.size())));
}

void TOutputFolder::Sync() const {
  if (::fsync(fd_) != 0) {
    throw std::system_error(errno, std::generic_category(),
                            "cannot sync the folder '" + path_ + "'");
  }
}
