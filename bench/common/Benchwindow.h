#pragma once
// What a benchmark of the main window needs around it: the process-wide path
// manager, settings and string table over the build's program folder
// (pictures, font bank, language files) and a work folder, and a main window
// that times its map page apart from the rest.
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <chrono>

#include "Benchservices.h"
#include "Mainform.h"

namespace bench {

inline double Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Needs the application object: the build's program folder, the others in
// `work`; first run over.
class ProgramSetup : public BenchProgram {
 public:
  explicit ProgramSetup(const QString& work) : BenchProgram(Folders(work)) {
    Config().First = false;
    QDir().mkpath(pathManager->GetWebDir());
  }

 private:
  static SystemFolders Folders(const QString& work) {
    for (const char* d : {"appdata", "docs", "common"}) QDir(work).mkpath(QString::fromLatin1(d));
    return WorkFolders(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/"), work);
  }
};

// Without a browser factory the window's map loads nothing.
class TimedMapMain : public TFormMain {
 public:
  TimedMapMain() : TFormMain(DeferCreate{}, nullptr) { FormCreate(); }
  void RefreshMap(double unused, double noAutoZoom) override {
    const auto t = std::chrono::steady_clock::now();
    TFormMain::RefreshMap(unused, noAutoZoom);
    mapSeconds += Since(t);
  }
  double mapSeconds = 0;
};

}  // namespace bench
