// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "cli/OutputFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <map>
#include <system_error>

#include "shared/FileWriting.h"
#include "shared/SaveTarget.h"

namespace {

// Two changes within one second differ only in tv_nsec, so both parts are compared.
bool Same(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Only a size and this hash of a page's bytes are kept, never the bytes themselves; WhosePage
// compares them with a file's content.
std::size_t Hash(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }

}  // namespace

// seen_, written_ and prints_ get one empty slot per page, indexed as pages_ is; pages_ is
// declared before them, so it is already filled when they are sized.
TOutputFolder::TOutputFolder(std::string path, std::vector<TFolderPage> pages)
    : path_(std::move(path)),
      pages_(std::move(pages)),
      seen_(pages_.size()),
      written_(pages_.size()),
      prints_(pages_.size()) {
  try {
    fd_ = OpenFolder(path_, true);
  } catch (const std::system_error& failure) {
    // Keeps the system's error code and puts the folder's path in the message.
    throw std::system_error(failure.code(), "cannot open the folder '" + path_ + "'");
  }
  // Where two pages share a file name, emplace keeps the first index, so Place finds the earlier
  // page.
  for (std::size_t i = 0; i < pages_.size(); ++i) indexOf_.emplace(pages_[i].FileName, i);
}

std::optional<std::pair<std::size_t, std::string>> TOutputFolder::Check() {
  // A folder with nothing in it, where a batch usually starts, has nothing
  // under any page's name, whatever letter case its file system ignores:
  // one look at it spares a look at every name.
  if (IsEmpty()) return std::nullopt;
  // Each file's device and inode, mapped to the first page whose name reaches it: a second name
  // reaching the same file, by letter case or a hard link, finds it taken.
  std::map<std::pair<dev_t, ino_t>, std::size_t> firstWith;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    const std::string& name = pages_[i].FileName;
    // A refused name ends the check at once, and the later pages' seen_ slots stay empty.
    if (auto refusal = Refusal(name)) return std::make_pair(i, std::move(*refusal));
    // Place compares against this state; a name with no file here must still have none then.
    seen_[i] = Look(name);
    if (!seen_[i]) continue;
    const auto [first, isFirst] =
        firstWith.emplace(std::make_pair(seen_[i]->Device, seen_[i]->Inode), i);
    // On a folder that ignores letter case, "a.html" on row 2 and "A.html" on row 5 share an
    // inode, so the row 5 page is reported, naming row 2.
    if (!isFirst) {
      const TFolderPage& earlier = pages_[first->second];
      return std::make_pair(i, name + " is the same file as " + earlier.FileName + " on row " +
                                   std::to_string(earlier.Row));
    }
  }
  return std::nullopt;
}

bool TOutputFolder::IsEmpty() const {
  // The folder is opened anew through "." so that closedir closes that copy, never fd_.
  DIR* folder = ::fdopendir(::openat(fd_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder that cannot be listed counts as not empty, so every name is still looked at.
  if (!folder) return false;
  bool empty = true;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    // The first entry other than "." and ".." settles it.
    if (name != "." && name != "..") {
      empty = false;
      break;
    }
  }
  ::closedir(folder);
  return empty;
}

std::optional<std::string> TOutputFolder::Refusal(const std::string& fileName) const {
  struct stat entry {};
  if (::fstatat(fd_.Get(), fileName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    // No entry by the name leaves nothing to replace; any other failure becomes a refusal carrying
    // the system's message.
    if (errno == ENOENT) return std::nullopt;
    return std::system_error(errno, std::generic_category(), fileName).what();
  }
  // AT_SYMLINK_NOFOLLOW above makes a link show as itself, not as what it points to.
  if (S_ISLNK(entry.st_mode)) return fileName + " is a symbolic link, which a page never replaces";
  if (!S_ISREG(entry.st_mode)) return fileName + " is there and is not a plain file";
  return std::nullopt;
}

// Asked of the file system itself, past any attributes it keeps in memory:
// on a FUSE mount, a name that another name's page has just replaced may
// otherwise still show the file it held before.
std::optional<TOutputFolder::TFileState> TOutputFolder::Look(const std::string& fileName) const {
  struct statx status {};
  if (::statx(fd_.Get(), fileName.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC,
              STATX_BASIC_STATS, &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowSystemError(errno);
  }
  const auto time = [](const statx_timestamp& t) { return timespec{t.tv_sec, long(t.tv_nsec)}; };
  // statx splits the device into major and minor numbers; makedev joins them again so they compare
  // as dev_t.
  return TFileState{makedev(status.stx_dev_major, status.stx_dev_minor), ino_t(status.stx_ino),
                    off_t(status.stx_size), time(status.stx_mtime), time(status.stx_ctime)};
}

// The page of this batch whose file the name now reaches: by the file's
// identity, or failing that by its content.
std::optional<std::size_t> TOutputFolder::WhosePage(const std::string& fileName) const {
  const std::optional<TFileState> now = Look(fileName);
  if (!now) return std::nullopt;
  // First by identity: a page already placed whose recorded device and inode match.
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (written_[i] && written_[i]->Device == now->Device && written_[i]->Inode == now->Inode) {
      return i;
    }
  }
  // O_NONBLOCK keeps a FIFO by this name from holding up the open, and O_NOFOLLOW refuses a link.
  const TDescriptor file(
      ::openat(fd_.Get(), fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  std::string content;
  // A file that cannot be opened or read in full is credited to no page.
  if (!file || !ReadAll(file.Get(), now->Size, content)) return std::nullopt;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (written_[i] && prints_[i]->Size == content.size() && prints_[i]->Hash == Hash(content)) {
      return i;
    }
  }
  return std::nullopt;
}

QString TOutputFolder::Shown(const std::string& fileName) const {
  return QFile::decodeName(QByteArray::fromStdString(path_ + "/" + fileName));
}

QString TOutputFolder::Write(std::size_t index, std::string_view bytes) {
  // Checked again just before writing: the folder may have changed since
  // the whole list was checked.
  const std::string& name = pages_[index].FileName;
  if (const auto refusal = Refusal(name))
    throw EFCreateError(Shown(name), QString::fromStdString(*refusal));
  {
    // WhosePage reads prints_ from Place under placing_, so it is written under the same lock.
    const std::lock_guard<std::mutex> lock(placing_);
    prints_[index] = TPrint{bytes.size(), Hash(bytes)};
  }
  return WritePageFileIn(fd_.Get(), name, Shown(name),
                         QByteArray(bytes.data(), qsizetype(bytes.size())),
                         {TStreamWaiting::AsLongAsItTakes, this, TFolderSync::ByCaller});
}

void TOutputFolder::Place(const TSaveTarget& target, const std::function<void()>& place) {
  // One lock over the whole check and placing, so two threads cannot both pass the check for names
  // that reach one file.
  const std::lock_guard<std::mutex> lock(placing_);
  // at throws for a name that is not among the batch's pages.
  const std::size_t index = indexOf_.at(target.Name);
  const std::optional<TFileState> now = Look(target.Name);
  const std::optional<TFileState>& then = seen_[index];
  // Unchanged means missing both times, or present both times with the same device, inode, size,
  // modification time and change time.
  const bool unchanged = now.has_value() == then.has_value() &&
                         (!now || (now->Device == then->Device && now->Inode == then->Inode &&
                                   now->Size == then->Size && Same(now->Modified, then->Modified) &&
                                   Same(now->Changed, then->Changed)));
  if (!unchanged) {
    // Tells a file that another page of this batch has already written apart from any other
    // change.
    const std::optional<std::size_t> other = WhosePage(target.Name);
    if (!other) throw EFCreateError(Shown(target.Name), "It changed while the batch ran");
    throw EFCreateError(Shown(target.Name),
                        QString::fromStdString("It is the same file as " + pages_[*other].FileName +
                                               " on row " + std::to_string(pages_[*other].Row)));
  }
  place();
  // Recorded only after placing, so that WhosePage can credit later names that reach this file to
  // this page.
  written_[index] = Look(target.Name);
}

void TOutputFolder::Sync() const {
  // fsync on the folder's own descriptor makes its entries durable, not the bytes of the pages.
  if (::fsync(fd_.Get()) != 0) {
    throw std::system_error(errno, std::generic_category(),
                            "cannot sync the folder '" + path_ + "'");
  }
}
