#include "Folders.h"
#include "Filesizelimit.h"
#include "Markingtranslator.h"
#include "Qtprint.h"
#include "Testenv.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// A write that the disk cuts short must fail and leave the old file whole:
// the ini file, the waypoint file and the destination database all save
// through this one function.
TEST(WriteWholeFile, DiskFullKeepsOldFile) {
  fs::path dir = testenv::scratchDir("folders");
  fs::path p = dir / "data.bin";
  testenv::writeFile(p, "old contents");
  // A small file sits in a write buffer until it is closed; a large one
  // goes to the disk at once. Both must fail.
  for (int size : {3000, 64 * 1024}) {
    QByteArray data(size, 'x');
    bool ok = true;
    {
      testenv::FileSizeLimit limit(1000);
      ASSERT_TRUE(limit.active());
      ok = folders::WriteWholeFile(q(p), data);
    }
    EXPECT_FALSE(ok) << size;
    EXPECT_EQ(testenv::readFile(p), "old contents") << size;
  }
}

TEST(WriteWholeFile, ReplacesWholeFile) {
  fs::path dir = testenv::scratchDir("folders");
  fs::path p = dir / "data.bin";
  testenv::writeFile(p, "old contents that are longer");
  ASSERT_TRUE(folders::WriteWholeFile(q(p), QByteArray("new")));
  EXPECT_EQ(testenv::readFile(p), "new");
  EXPECT_FALSE(folders::WriteWholeFile(q(dir / "missing" / "x.bin"), QByteArray("new")));
}

// A save streamed in many pieces past several write-behind steps is whole
// after commit, and a disk that cuts it short still fails it.
TEST(WriteBehind, StreamedSaveIsWholeAndFailuresShow) {
  fs::path dir = testenv::scratchDir("folders");
  fs::path p = dir / "big.bin";
  std::string want;
  {
    QSaveFile f(q(p));
    ASSERT_TRUE(folders::OpenSaveFile(f));
    folders::WriteBehind behind(f);
    for (int i = 0; i < 40 * 16; ++i) {
      const std::string piece(64 * 1024, static_cast<char>('a' + i % 26));
      ASSERT_EQ(f.write(piece.data(), static_cast<qint64>(piece.size())), static_cast<qint64>(piece.size()));
      ASSERT_TRUE(behind.Wrote(static_cast<std::int64_t>(piece.size())));
      want += piece;
    }
    ASSERT_TRUE(f.commit());
  }
  EXPECT_TRUE(testenv::readFile(p) == want);

  bool ok = true;
  {
    testenv::FileSizeLimit limit(20 << 20);
    ASSERT_TRUE(limit.active());
    QSaveFile f(q(p));
    ASSERT_TRUE(folders::OpenSaveFile(f));
    folders::WriteBehind behind(f);
    const std::string piece(1 << 20, 'z');
    for (int i = 0; i < 30 && ok; ++i)
      ok = f.write(piece.data(), static_cast<qint64>(piece.size())) == static_cast<qint64>(piece.size()) &&
           behind.Wrote(static_cast<std::int64_t>(piece.size()));
    if (ok) ok = f.commit();
  }
  EXPECT_FALSE(ok);
  EXPECT_TRUE(testenv::readFile(p) == want);
}

}  // namespace

// A missing folder is missing for every user, whoever owns the nearest
// folder that is there; only a folder that is there tells whether it may be
// written. Root may write and look into any folder. A path is judged as the
// system opens it: links are followed (the file's own too, as a save follows
// it), ".." goes up from where the way has got, and a folder missing past a
// link that is there is named on the way to the link's target.
TEST(Folders, WhyNotWritableNamesTheCause) {
  const auto root = testenv::scratchDir("why-not-writable");
  const QString dir = QString::fromStdString(root.string());
  testenv::writeFile(root / "file", "x");
  fs::create_directories(root / "locked");
  fs::create_directories(root / "closed");
  fs::create_directories(root / "media" / "a" / "b");
  auto link = [&](const char* name, const std::string& target) {
    fs::create_directories((root / name).parent_path());
    fs::create_symlink(target, root / name);
  };
  link("stick", root.string() + "/media/GONE");           // a stick that is not mounted
  link("deep-stick", root.string() + "/media/usb/GONE");  // nor is the folder above it
  link("hop", "stick");                                   // a link to that link
  link("relative", "media/GONE");
  link("sub/relative-up", "../media/GONE");
  link("good", root.string() + "/media");
  link("down", root.string() + "/media/a/b");
  link("loop1", "loop2");
  link("loop2", "loop1");
  link("self.wpt", "self.wpt");
  link("dangling.wpt", root.string() + "/media/GONE/x.wpt");
  link("new.wpt", root.string() + "/media/new.wpt");
  link("into-locked.wpt", root.string() + "/locked/x.wpt");
  link("to-locked", root.string() + "/locked");
  // The system follows at most 40 links on one way: chain39 takes 40, chain40 one more.
  link("chain0", "media");
  for (int n = 1; n <= 40; ++n) link(("chain" + std::to_string(n)).c_str(), "chain" + std::to_string(n - 1));
  ASSERT_EQ(::chmod((root / "locked").c_str(), 0555), 0);
  ASSERT_EQ(::chmod((root / "closed").c_str(), 0), 0);
  const bool isRoot = ::geteuid() == 0;
  auto said = [](int code) { return code ? QString::fromLocal8Bit(std::strerror(code)) : QString(); };
  struct Case {
    const char* what;
    QString file;
    int why;          // 0: writable
    QString missing;  // the first folder on the way that is not there
  } const cases[] = {
      {"a folder that is there", dir + "/a.txt", 0, {}},
      {"a missing folder whose parent is there", dir + "/missing/a.txt", ENOENT, dir + "/missing"},
      {"missing folders deep down", dir + "/missing/deeper/a.txt", ENOENT, dir + "/missing"},
      {"missing under a folder only root may write", "/nonexistent-folder/deeper/a.txt", ENOENT,
       "/nonexistent-folder"},
      {"missing deep under a locked folder", dir + "/locked/missing/deeper/a.txt", ENOENT, dir + "/locked/missing"},
      {"a locked folder", dir + "/locked/a.txt", isRoot ? 0 : EACCES, {}},
      {"a file on the way", dir + "/file/web/a.txt", ENOTDIR, {}},
      {"a folder that may not be looked into", dir + "/closed/missing/a.txt", isRoot ? ENOENT : EACCES,
       isRoot ? dir + "/closed/missing" : QString()},
      {"a link to a folder that is not there", dir + "/stick/x.wpt", ENOENT, dir + "/media/GONE"},
      {"a link whose target's parent is not there", dir + "/deep-stick/x.wpt", ENOENT, dir + "/media/usb"},
      {"a link to such a link", dir + "/hop/x.wpt", ENOENT, dir + "/media/GONE"},
      {"a relative link", dir + "/relative/x.wpt", ENOENT, dir + "/media/GONE"},
      {"a relative link that goes up", dir + "/sub/relative-up/x.wpt", ENOENT, dir + "/media/GONE"},
      {"a folder missing behind a link that is fine", dir + "/good/missing/x.wpt", ENOENT, dir + "/good/missing"},
      {"a link that is fine", dir + "/good/x.wpt", 0, {}},
      {"a link loop", dir + "/loop1/x.wpt", ELOOP, {}},
      {"the file a link loop", dir + "/self.wpt", ELOOP, {}},
      {"as many links as the system follows", dir + "/chain39/x.wpt", 0, {}},
      {"one link more", dir + "/chain40/x.wpt", ELOOP, {}},
      {"the file a link into a folder that is not there", dir + "/dangling.wpt", ENOENT, dir + "/media/GONE"},
      {"the file a link to a file yet to be made", dir + "/new.wpt", 0, {}},
      {"the file a link into a locked folder", dir + "/into-locked.wpt", isRoot ? 0 : EACCES, {}},
      {"a link to a locked folder", dir + "/to-locked/x.wpt", isRoot ? 0 : EACCES, {}},
      {"up from a missing folder", dir + "/m1/../x.gpx", ENOENT, dir + "/m1"},
      {"up from a folder that is there", dir + "/media/../x.gpx", 0, {}},
      // ".." leaves a link's target, not the link's folder.
      {"up from a link's target", dir + "/down/../missing/x.gpx", ENOENT, dir + "/media/a/missing"},
      {"up from a link's target that is there", dir + "/down/../x.gpx", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(folders::WhyNotWritable(c.file), said(c.why));
    EXPECT_EQ(folders::MissingFolder(c.file), c.missing);
  }
  ::chmod((root / "locked").c_str(), 0755);
  ::chmod((root / "closed").c_str(), 0755);
  // Nothing was created on the way, at a link's target either.
  EXPECT_FALSE(fs::exists(root / "missing"));
  EXPECT_FALSE(fs::exists(root / "m1"));
  EXPECT_FALSE(fs::exists(root / "media" / "GONE"));
  EXPECT_FALSE(fs::exists(root / "media" / "new.wpt"));
  EXPECT_TRUE(fs::is_empty(root / "locked"));
  EXPECT_TRUE(fs::is_empty(root / "closed"));
}

// Only a missing file's reason names the missing folder: a file missing from
// a folder that is there names none, and another reason stays as it is.
TEST(Folders, AMissingFilesReasonNamesTheMissingFolder) {
  const auto root = testenv::scratchDir("naming-missing-folder");
  const QString dir = QString::fromStdString(root.string());
  const QString missing = folders::SystemReason(ENOENT);
  EXPECT_EQ(folders::NamingMissingFolder(dir + "/stick/routes/a.rte", missing), missing + ": " + dir + "/stick");
  EXPECT_EQ(folders::NamingMissingFolder(dir + "/a.rte", missing), missing);
  EXPECT_EQ(folders::NamingMissingFolder(dir + "/stick/a.rte", folders::SystemReason(EIO)),
            folders::SystemReason(EIO));
}

// The reason of the call that failed: a folder where no file can be made
// (/proc takes none, even from root) is no full disk.
TEST(Folders, WhyWriteFailedGivesTheFailedCallsReason) {
  const QString path = QStringLiteral("/proc/trevik-save-test.txt");
  errno = 0;
  ASSERT_FALSE(folders::WriteWholeFile(path, QByteArray("x")));
  const int error = errno;
  const QString said = folders::WhyWriteFailed(path, error);
  EXPECT_NE(said, folders::SystemReason(ENOSPC));
  if (::geteuid() == 0) {
    // Root may write into /proc's folder, so only the failed call knows why.
    EXPECT_EQ(said, folders::SystemReason(ENOENT)) << error;
    // Not known from the caller: the same call, tried beside the target.
    EXPECT_EQ(folders::WhyWriteFailed(path, 0), folders::SystemReason(ENOENT));
  }
  EXPECT_FALSE(QFileInfo::exists(path));

  // A known error is that error; a folder in the file's place is one.
  const auto root = testenv::scratchDir("why-write-failed");
  const QString dir = QString::fromStdString(root.string());
  EXPECT_EQ(folders::WhyWriteFailed(dir + "/a.txt", EFBIG), folders::SystemReason(EFBIG));
  EXPECT_EQ(folders::WhyWriteFailed(dir, EFBIG), folders::SystemReason(EISDIR));
  // Nothing known and nothing wrong to be seen: an input/output error, and
  // the probe left nothing behind.
  EXPECT_EQ(folders::WhyWriteFailed(dir + "/a.txt", 0), folders::SystemReason(EIO));
  EXPECT_TRUE(std::filesystem::is_empty(root));
}

// The reasons a user meets after a failed save or open are translated; any
// other errno is the system's text.
TEST(Folders, SystemReasonsAreTranslated) {
  testenv::MarkingTranslator german("folders");
  for (int code : {ENOSPC, EACCES, EPERM, EROFS, ENOENT, EISDIR, ENOTDIR, ENAMETOOLONG, EFBIG, EIO, ELOOP})
    EXPECT_EQ(folders::SystemReason(code),
              testenv::MarkingTranslator::Marked(QString::fromLocal8Bit(std::strerror(code))))
        << code;
  EXPECT_EQ(folders::SystemReason(EXDEV), QString::fromLocal8Bit(std::strerror(EXDEV)));
  const QString missing = QStringLiteral("/nonexistent-folder/a.txt");
  EXPECT_EQ(folders::WhyNotWritable(missing), testenv::MarkingTranslator::Marked(QString::fromLocal8Bit(std::strerror(ENOENT))));
  EXPECT_EQ(folders::WhyNotReadable(missing), testenv::MarkingTranslator::Marked(QString::fromLocal8Bit(std::strerror(ENOENT))));
  // The missing folder is named in the language's own way.
  EXPECT_EQ(folders::NamingMissingFolder(missing, folders::SystemReason(ENOENT)),
            testenv::MarkingTranslator::Marked(QStringLiteral("%1: %2"))
                .arg(folders::SystemReason(ENOENT), QStringLiteral("/nonexistent-folder")));
}
