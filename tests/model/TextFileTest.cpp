/*
 * These tests run loads and saves against real files, links, pipes and folders. Reading has to
 * refuse anything that is not a regular file of reasonable size, without waiting on it. Saving has
 * to put a complete new version in place of the old one, keep links, mode and ownership, and leave
 * the old file whole when it refuses. Most tests work in a scratch folder of their own and list it
 * afterwards, which also reveals leftover temporary copies.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "model/ArgumentMissingError.h"
#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"
#include "model/FileNotFoundError.h"
#include "model/FileRefusedError.h"
#include "model/TextFile.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// What a default Cuevane looks like on disk when Save below writes it.
constexpr const char* savedText = R"({"markCollections":[],"audioTracks":[],"playbackType":0})";

void Save(const std::filesystem::path& path) {
  const Cuevane document;
  CuevaneFileService(false).Save(path.string(), &document);
}

// Relies on the service calling back before Load returns; if it does not call, the result is null.
std::shared_ptr<Cuevane> Load(const std::filesystem::path& path) {
  std::shared_ptr<Cuevane> loaded;
  CuevaneFileService(false).Load(path.string(), [&loaded](std::shared_ptr<Cuevane> document) { loaded = document; });
  return loaded;
}

// What reading path raises, as its message, or "none".
std::string ReadError(const std::filesystem::path& path) {
  // The handler for missing files stands first because it reports the bare reason under a prefix,
  // while the general one reports the whole message.
  try {
    Load(path);
  } catch (const FileNotFoundError& error) {
    return "not found: " + error.Reason();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "none";
}

// Opening a FIFO for reading normally blocks until someone opens it for writing, so a plain open
// would hang the program on such a file.
TEST(HostileFiles, AFifoIsRefusedAtOnceInsteadOfWaitingForAWriter) {
  const ScratchFolder folder;
  const auto fifo = folder.File("f.cvn");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  // Reads on a second thread so that the test can give up waiting. The future from std::async
  // waits for its thread when destroyed, so a stuck reader has to be released before the test can
  // end.
  auto reading = std::async(std::launch::async, [&fifo] { return ReadError(fifo); });
  if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Let a reader stuck in open() go, so the test can end and report it.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when no reader is waiting, so there may be nothing to
    // close.
    if (writer >= 0) ::close(writer);
    ADD_FAILURE() << "reading a FIFO waited for a writer";
  }
  EXPECT_EQ(reading.get(), fifo.string() + ": not a regular file");
}

// This device delivers bytes without end, so it has to be turned away by its kind before reading
// starts.
TEST(HostileFiles, DevicesAreRefused) {
  EXPECT_EQ(ReadError("/dev/zero"), "/dev/zero: not a regular file");
}

TEST(HostileFiles, APresentationOverTheLimitIsRefusedUnread) {
  const ScratchFolder folder;
  const auto huge = folder.File("huge.cvn");
  WriteText(huge, "{}");
  // Grows the file to one byte over the limit without writing the content, which keeps the test
  // quick.
  std::filesystem::resize_file(huge, CuevaneFileService::maxPresentationBytes + 1);

  EXPECT_EQ(ReadError(huge), huge.string() + ": larger than 64 MiB, too large to read");
  EXPECT_THROW(TextFile::Read(huge.string(), CuevaneFileService::maxPresentationBytes), FileRefusedError);
}

// A missing parent folder gives the same reason as a missing file, while a dangling link and a
// folder get reasons of their own.
TEST(HostileFiles, AMissingFileSaysWhatIsThereInstead) {
  const ScratchFolder folder;
  std::filesystem::create_symlink("nowhere.cvn", folder.File("dangling.cvn"));
  std::filesystem::create_directory(folder.File("folder.cvn"));

  EXPECT_EQ(ReadError(folder.File("absent.cvn")), "not found: no such file");
  EXPECT_EQ(ReadError(folder.File("absent/talk.cvn")), "not found: no such file");
  EXPECT_EQ(ReadError(folder.File("dangling.cvn")), "not found: a symbolic link to a missing file");
  EXPECT_EQ(ReadError(folder.File("folder.cvn")), "not found: a folder, not a file");
  EXPECT_EQ(ReadError(""), "not found: no file name given");
}

// The save goes through two links, and each relative target counts from the folder of its link.
// Renaming a new file onto the given path would have replaced the link itself, so the copy has to
// be made and swapped in next to the real file.
TEST(SafeSaves, SavingThroughALinkWritesTheFileItPointsToAndKeepsTheLink) {
  const ScratchFolder folder;
  std::filesystem::create_directory(folder.File("real"));
  WriteText(folder.File("real/talk.cvn"), "old");
  std::filesystem::create_symlink("real/talk.cvn", folder.File("link.cvn"));
  std::filesystem::create_symlink("link.cvn", folder.File("link-to-link.cvn"));

  Save(folder.File("link-to-link.cvn"));

  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.cvn")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link-to-link.cvn")));
  EXPECT_EQ(ReadText(folder.File("real/talk.cvn")), savedText);
  EXPECT_THAT(FolderListing(folder.File("real")), ElementsAre("talk.cvn"));
}

// The link's target does not exist yet, so the save has to create it under the target's name and
// not take the link's place.
TEST(SafeSaves, ADanglingLinkCreatesTheFileItPointsTo) {
  const ScratchFolder folder;
  std::filesystem::create_symlink("new.cvn", folder.File("link.cvn"));

  Save(folder.File("link.cvn"));

  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.cvn")));
  EXPECT_EQ(ReadText(folder.File("new.cvn")), savedText);
}

// A save that swaps in a new file would silently destroy the pipe. It is refused both directly and
// through a link, and the message names the path the caller gave, not the link's target.
TEST(SafeSaves, WhatIsNotARegularFileIsNeverReplaced) {
  const ScratchFolder folder;
  const auto fifo = folder.File("f.cvn");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("f.cvn", folder.File("link.cvn"));

  for (const auto& path : {fifo, folder.File("link.cvn")}) {
    SCOPED_TRACE(path.filename().string());
    try {
      Save(path);
      ADD_FAILURE() << "no error raised";
    } catch (const FileRefusedError& error) {
      EXPECT_EQ(error.what(), path.string() + ": not a regular file");
    }
  }
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
  EXPECT_THAT(FolderListing(folder.Path()), ElementsAre("f.cvn", "link.cvn"));
}

// Replacing a file needs write permission on the folder, not on the file, so the system alone
// would not stop the save. The refusal is also expected when the tests run as the super-user, whom
// the mode does not hold back.
TEST(SafeSaves, AReadOnlyFileIsRefusedAndKept) {
  const ScratchFolder folder;
  const auto path = folder.File("talk.cvn");
  WriteText(path, "old");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

  try {
    Save(path);
    ADD_FAILURE() << "no error raised";
  } catch (const FileRefusedError& error) {
    EXPECT_EQ(error.what(), path.string() + ": the file is read-only");
  }
  EXPECT_EQ(ReadText(path), "old");
}

// The new version is a different file that would start out with the saver's own identity and
// default mode, so these have to be carried over from the old one.
TEST(SafeSaves, AReplacedFileKeepsItsModeOwnerAndGroup) {
  const ScratchFolder folder;
  const auto path = folder.File("talk.cvn");
  WriteText(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // Only the super-user may hand a file to someone else; others keep their own.
  const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
  const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0);

  Save(path);

  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The mask strips the file type, which st_mode holds as well, and keeps the permission and
  // special bits.
  EXPECT_EQ(status.st_mode & 07777, 0640U);
  EXPECT_EQ(status.st_uid, owner);
  EXPECT_EQ(status.st_gid, group);
  EXPECT_EQ(ReadText(path), savedText);
}

TEST(SafeSaves, ANewFileIsCreatedAsBefore) {
  const ScratchFolder folder;
  // The umask decides the mode of new files: 0666 without the bits of 022 gives 0644. Setting it
  // here makes the result independent of the environment, and it is put back because it applies to
  // the whole process.
  const mode_t mask = ::umask(022);
  Save(folder.File("new.cvn"));
  ::umask(mask);

  struct stat status {};
  ASSERT_EQ(::stat(folder.File("new.cvn").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0644U);
  EXPECT_EQ(ReadText(folder.File("new.cvn")), savedText);
}

// The name is 251 letters plus the four of the extension, 255 in all, the usual limit for a file
// name. A temporary name made by adding to it would be too long to create.
TEST(SafeSaves, ANameAtTheLengthLimitCanBeSaved) {
  const ScratchFolder folder;
  const std::string name = std::string(255 - 4, 'n') + ".cvn";
  WriteText(folder.File(name), "old");

  Save(folder.File(name));

  EXPECT_EQ(ReadText(folder.File(name)), savedText);
  EXPECT_THAT(FolderListing(folder.Path()), ElementsAre(name));
}

// Runs step as an unprivileged user when we are the super-user, who may write anywhere; true when it
// returned true.
bool AsUnprivilegedUser(const std::function<bool()>& step) {
  if (::geteuid() != 0) return step();
  // The step runs in a copy of the process, so variables it changes there stay unchanged here; its
  // result comes back through the exit status alone.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group has to go first, because a process that has given up the super-user can no longer
    // change it. Leaving with _exit keeps the child from running the parent's exit handlers.
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(dropped && step() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and counts as false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SafeSaves, AFolderThatCannotTakeTheCopySaysSoAndKeepsTheFile) {
  // Under the system's temporary folder, which every user can reach.
  const auto folder = std::filesystem::temp_directory_path() / ("marvisto-locked-" + std::to_string(::getpid()));
  std::filesystem::create_directory(folder);
  const auto path = folder / "talk.cvn";
  // The file is made writable for everyone and the folder for no one, so that the folder is the
  // sole reason for the refusal.
  WriteText(path, "old");
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);

  std::string message;
  const bool refused = AsUnprivilegedUser([&path, &message] {
    try {
      Save(path);
    } catch (const FileRefusedError& error) {
      message = error.what();
      // The text is compared inside the step because the message may be filled in a child process
      // and not reach the caller.
      return message == path.string() +
                            ": the folder does not let a safe copy be written next to the file, so it was left as it was";
    } catch (...) {
    }
    return false;
  });
  ::chmod(folder.c_str(), 0755);
  // Read and clean up first, then judge. The folder got its write permission back above, without
  // which its contents could not be deleted.
  const std::string kept = ReadText(path);
  std::filesystem::remove_all(folder);

  EXPECT_TRUE(refused) << message;
  EXPECT_EQ(kept, "old");
}

// Copies are recognised by a name of eight hex digits between .cvn- and .tmp and by nobody holding
// a lock on them. The two unlocked ones go; the locked one stays, as do files whose names merely
// look similar, such as .cvn-12.tmp.
TEST(SafeSaves, CopiesLeftByAKilledSaveAreRemovedWhenTheFileIsSavedOrOpened) {
  for (const bool saving : {true, false}) {
    SCOPED_TRACE(saving ? "saved" : "opened");
    const ScratchFolder folder;
    const auto path = folder.File("talk.cvn");
    WriteText(path, savedText);
    WriteText(folder.File(".cvn-0123abcd.tmp"), "{\"markColl");
    WriteText(folder.File(".cvn-89ef4567.tmp"), "");
    // A save still running holds its copy locked.
    WriteText(folder.File(".cvn-feedbeef.tmp"), "");
    // A flock lock belongs to this one opening of the file, so it also holds off a save in the
    // same process that opens the file again.
    const int running = ::open(folder.File(".cvn-feedbeef.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    for (const char* other : {"notes.tmp", ".cvn-backup.txt", ".cvn-12.tmp"}) WriteText(folder.File(other), "mine");

    if (saving) {
      Save(path);
    } else {
      Load(path);
    }

    EXPECT_THAT(FolderListing(folder.Path()),
                ElementsAre(".cvn-12.tmp", ".cvn-backup.txt", ".cvn-feedbeef.tmp", "notes.tmp", "talk.cvn"));
    ::close(running);
  }
}

// O_TMPFILE takes a folder and opens a file in it that has no name, so the probe leaves no trace.
// File systems without support make the open fail.
bool FolderTakesUnnamedFiles(const std::filesystem::path& folder) {
  const int file = ::open(folder.c_str(), O_TMPFILE | O_RDWR, 0600);
  if (file < 0) return false;
  ::close(file);
  return true;
}

// The names of files created in the folder and of files written to while step ran (the system
// names an unnamed one after its inode).
struct FolderEvents {
  std::vector<std::string> created;
  std::vector<std::string> written;
};

// The watch is set before the step, so the system queues the events while it runs. Reading
// afterwards does not block: once the queue is empty, read fails and ends the loop.
FolderEvents WatchFolder(const std::filesystem::path& folder, const std::function<void()>& step) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY), 0);
  step();
  FolderEvents events;
  // Aligned for inotify_event because the events are read in place through a cast pointer.
  alignas(inotify_event) char buffer[65536];
  for (ssize_t count; (count = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + count;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      // Events about the watched folder itself carry no name and are skipped.
      const std::string name = event->len > 0 ? event->name : "";
      if (!name.empty()) ((event->mask & IN_CREATE) != 0 ? events.created : events.written).push_back(name);
      // Events vary in size: the fixed part is followed by len bytes of name, padding included.
      at += sizeof(inotify_event) + event->len;
    }
  }
  ::close(watch);
  return events;
}

TEST(SafeSaves, TheNewVersionIsWrittenWithoutANameSoAKilledSaveLeavesNothing) {
  const ScratchFolder folder;
  if (!FolderTakesUnnamedFiles(folder.Path())) GTEST_SKIP() << "this file system has no unnamed files";
  const auto path = folder.File("talk.cvn");

  // The first save creates the file and the second replaces it, which takes a different path
  // because the name is already in use.
  const FolderEvents created = WatchFolder(folder.Path(), [&] { Save(path); });
  const FolderEvents replaced = WatchFolder(folder.Path(), [&] { Save(path); });

  EXPECT_THAT(created.created, ElementsAre("talk.cvn"));
  // Replacing needs a name for a moment, given to the file only once it is complete.
  for (const FolderEvents& events : {created, replaced}) {
    for (const std::string& name : events.written) {
      // Writing must show up solely under the system's own name for an unnamed file. A written
      // name that was also created would mean that a half-finished file had been visible in the
      // folder.
      EXPECT_THAT(events.created, Not(Contains(name)));
      EXPECT_NE(name, "talk.cvn");
    }
  }
  EXPECT_THAT(FolderListing(folder.Path()), ElementsAre("talk.cvn"));
}

}  // namespace
}  // namespace marvisto
