#include "Folders.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace folders {

namespace {

QString withoutTrailingSlash(QString p) {
  while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
  return p;
}

}  // namespace

QString SpecialFolder(int csidl) {
  switch (csidl) {
    case kAppData:
      return withoutTrailingSlash(
          QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    case kPersonal:
      return withoutTrailingSlash(
          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case kCommonAppData: {
      // The last of the config folders is the system-wide one (/etc/xdg).
      QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
      return all.size() > 1 ? withoutTrailingSlash(all.last()) : QString();
    }
    default:
      return {};
  }
}

QString ProgramDir() {
  QString dir;
  if (QCoreApplication::instance()) {
    dir = QCoreApplication::applicationDirPath();
  } else {
    dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    dir = QFileInfo(dir).absolutePath();
  }
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

bool CreateFolder(const QString& path) {
  if (path.isEmpty()) return false;
  return QDir().mkpath(path);
}

QString SystemReason(int error) {
  const char* text = nullptr;
  //: A reason after a failed save or open, as the system reports it.
  switch (error) {
    case ENOSPC: text = QT_TRANSLATE_NOOP("folders", "No space left on device"); break;
    case EACCES: text = QT_TRANSLATE_NOOP("folders", "Permission denied"); break;
    case EPERM: text = QT_TRANSLATE_NOOP("folders", "Operation not permitted"); break;
    case EROFS: text = QT_TRANSLATE_NOOP("folders", "Read-only file system"); break;
    case ENOENT: text = QT_TRANSLATE_NOOP("folders", "No such file or directory"); break;
    case EISDIR: text = QT_TRANSLATE_NOOP("folders", "Is a directory"); break;
    case ENOTDIR: text = QT_TRANSLATE_NOOP("folders", "Not a directory"); break;
    case ENAMETOOLONG: text = QT_TRANSLATE_NOOP("folders", "File name too long"); break;
    case EFBIG: text = QT_TRANSLATE_NOOP("folders", "File too large"); break;
    case EIO: text = QT_TRANSLATE_NOOP("folders", "Input/output error"); break;
    case ELOOP: text = QT_TRANSLATE_NOOP("folders", "Too many levels of symbolic links"); break;
    default: return QString::fromLocal8Bit(std::strerror(error));
  }
  return QCoreApplication::translate("folders", text);
}

namespace {

// A folder reached on the way to a file. `real` is its path with every link
// resolved, as the system holds it (".." goes up from there); `shown` is the
// user's own spelling of it as far as that names the same folder: a link
// that leads somewhere is shown as the link, and only an entry that is no
// link may be taken back by "..".
struct Place {
  QByteArray real = QByteArrayLiteral("/");
  QStringList shown;
  QList<bool> viaLink;  // per entry of `shown`

  QByteArray Real(const QString& name) const {
    return (real.endsWith('/') ? real : real + '/') + QFile::encodeName(name);
  }
  QString Shown(const QString& name) const {
    return QLatin1Char('/') + (shown.isEmpty() ? name : shown.join(QLatin1Char('/')) + QLatin1Char('/') + name);
  }
  void ShowAsReal() {
    shown = QFile::decodeName(real).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    viaLink = QList<bool>(shown.size(), false);
  }
};

// Where the way to a file leads, or where and why it stops.
struct Way {
  int error = 0;      // the errno that stops the way; 0 when the file's folder is there
  QString missing;    // with ENOENT: the first folder on the way that is not there
  QByteArray folder;  // without an error: the folder the file is made in
};

// The system gives up after this many links on one lookup.
constexpr int kMaxLinks = 40;

QStringList Steps(const QString& path) {
  QStringList steps = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  steps.removeAll(QStringLiteral("."));
  return steps;
}

// The text of the link at `link`, counted against the lookup's links; 0 or
// the errno.
int ReadLink(const QByteArray& link, int& links, QString& target) {
  if (++links > kMaxLinks) return ELOOP;
  QByteArray buffer(PATH_MAX, Qt::Uninitialized);
  const ssize_t n = ::readlink(link.constData(), buffer.data(), std::size_t(buffer.size()));
  if (n < 0) return errno;
  if (n >= buffer.size()) return ENAMETOOLONG;
  target = QFile::decodeName(buffer.left(n));
  return 0;
}

int EnterAll(Place& at, const QStringList& steps, int& links, QString& missing);

// Goes from the folder `at` into its entry `name` as the system does,
// following a link; 0 or the errno that stops the way.
int Enter(Place& at, const QString& name, int& links, QString& missing) {
  if (name == QLatin1String("..")) {
    const qsizetype cut = at.real.lastIndexOf('/');
    at.real = cut > 0 ? at.real.left(cut) : QByteArrayLiteral("/");
    if (!at.shown.isEmpty() && !at.viaLink.last()) {
      at.shown.removeLast();
      at.viaLink.removeLast();
    } else {
      at.ShowAsReal();  // above a link's target is not where the link stands
    }
    return 0;
  }
  const QByteArray path = at.Real(name);
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) {
    const int error = errno;
    if (error == ENOENT) missing = at.Shown(name);
    return error;
  }
  if (S_ISLNK(st.st_mode)) {
    QString target;
    if (const int error = ReadLink(path, links, target)) return error;
    Place there = target.startsWith(QLatin1Char('/')) ? Place() : at;
    if (const int error = EnterAll(there, Steps(target), links, missing)) return error;
    at.real = there.real;
  } else if (S_ISDIR(st.st_mode)) {
    at.real = path;
  } else {
    return ENOTDIR;
  }
  at.shown << name;
  at.viaLink << S_ISLNK(st.st_mode);
  return 0;
}

int EnterAll(Place& at, const QStringList& steps, int& links, QString& missing) {
  for (const QString& step : steps)
    if (const int error = Enter(at, step, links, missing)) return error;
  return 0;
}

// The way to the folder the file at `filePath` is made in. A link in the
// file's place is followed, as a save follows it, to a target that may be
// yet to be made. Looks only; creates nothing.
Way WayTo(const QString& filePath) {
  Way way;
  const QByteArray encoded = QFile::encodeName(filePath);
  if (encoded.isEmpty()) way.error = ENOENT;
  if (encoded.size() >= PATH_MAX) way.error = ENAMETOOLONG;
  if (way.error) return way;
  Place at;
  if (!filePath.startsWith(QLatin1Char('/'))) {
    at.real = QFile::encodeName(QDir::currentPath());  // without links, as the system holds it
    at.ShowAsReal();
  }
  QStringList steps = Steps(filePath);
  int links = 0;
  for (;;) {
    const QString name = steps.isEmpty() ? QString() : steps.takeLast();
    if ((way.error = EnterAll(at, steps, links, way.missing))) return way;
    if (name.isEmpty() || name == QLatin1String("..")) {
      way.error = EISDIR;
      return way;
    }
    const QByteArray file = at.Real(name);
    struct stat st {};
    if (::lstat(file.constData(), &st) != 0) {
      if (errno != ENOENT) {
        way.error = errno;
        return way;
      }
    } else if (S_ISLNK(st.st_mode)) {
      QString target;
      if ((way.error = ReadLink(file, links, target))) return way;
      if (target.startsWith(QLatin1Char('/'))) at = Place();
      steps = Steps(target);
      continue;
    }
    way.folder = at.real;
    return way;
  }
}

QString WhyNotWritable(const Way& way) {
  if (way.error) return SystemReason(way.error);
  if (::access(way.folder.constData(), W_OK) != 0) return SystemReason(errno);
  return {};
}

}  // namespace

QString WhyNotWritable(const QString& filePath) {
  // The way there tells what stands in it: a missing folder is missing
  // whoever may write the nearest one that is there, a file on the way is
  // no folder, and a folder that may not be looked into hides whether the
  // rest is there.
  return WhyNotWritable(WayTo(filePath));
}

QString MissingFolder(const QString& filePath) {
  const Way way = WayTo(filePath);
  return way.error == ENOENT ? way.missing : QString();
}

QString ReasonAt(const QString& reason, const QString& folder) {
  //: %1 is why a folder cannot be written or is missing, %2 the folder
  return QCoreApplication::translate("folders", "%1: %2").arg(reason, folder);
}

QString NamingMissingFolder(const QString& filePath, const QString& reason) {
  const QString missing = reason == SystemReason(ENOENT) ? MissingFolder(filePath) : QString();
  return missing.isEmpty() ? reason : ReasonAt(reason, missing);
}

QString WhyWriteFailed(const QString& filePath, int error) {
  const Way way = WayTo(filePath);
  const QString why = WhyNotWritable(way);
  if (!why.isEmpty()) return why;
  if (QFileInfo(filePath).isDir()) return SystemReason(EISDIR);
  if (error != 0) return SystemReason(error);
  // The folder the save was made in: a link's target's, for a link.
  const QByteArray& folder = way.folder;
  // A file system without blocks (/proc, /sys) is not full: it makes no files.
  struct statvfs fs {};
  if (::statvfs(folder.constData(), &fs) == 0 && fs.f_blocks > 0 && fs.f_bavail == 0) return SystemReason(ENOSPC);
  QByteArray probe = folder + "/.trevik-probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return SystemReason(errno);
  ::close(fd);
  ::unlink(probe.constData());
  return SystemReason(EIO);
}

QString WhyNotReadable(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return SystemReason(errno);
  ::close(fd);
  return SystemReason(EIO);
}

bool FileExists(const QString& path) {
  QFileInfo fi(path);
  return fi.exists() && fi.isFile();
}

std::optional<QByteArray> ReadWholeFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

bool OpenSaveFile(QSaveFile& file) { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

bool WriteBehind::Wrote(std::int64_t bytes) {
  constexpr std::int64_t kStep = 8 << 20;
  written_ += bytes;
  if (fd_ < 0 || written_ - started_ < kStep) return true;
  if (started_ > waited_ &&
      ::sync_file_range(fd_, waited_, started_ - waited_,
                        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) != 0 &&
      errno != EINVAL && errno != ESPIPE && errno != ENOSYS)  // those: a file that cannot do this
    return false;
  // What is on the disk need not stay in memory: a big export does not push
  // the rest of the page cache out.
  if (started_ > waited_) ::posix_fadvise(fd_, waited_, started_ - waited_, POSIX_FADV_DONTNEED);
  waited_ = started_;
  ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
  started_ = written_;
  return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  if (!OpenSaveFile(f)) return false;
  if (f.write(bytes) != bytes.size() || f.error() != QFileDevice::NoError) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool CopyFileReplacing(const QString& from, const QString& to) {
  std::optional<QByteArray> data = ReadWholeFile(from);
  return data && WriteWholeFile(to, *data);
}

}  // namespace folders
