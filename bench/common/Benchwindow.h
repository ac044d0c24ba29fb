#pragma once
// What a benchmark of the main window needs around it: the process-wide path
// manager, settings and string table over the build's program folder
// (pictures, font bank, language files) and a work folder, and a main window
// that times its map page apart from the rest.
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <chrono>
#include <memory>

#include "Apconfig.h"
#include "Mainform.h"
#include "Pathmanager.h"
#include "Stringtable.h"

namespace bench {

inline double Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Needs the application object; first run over.
class ProgramSetup {
 public:
  explicit ProgramSetup(const QString& work) : paths_(Folders(work)) {
    pathManager = &paths_;
    config_ = std::make_unique<ApConfig>(paths_);
    apConfig = config_.get();
    config_->First = false;
    strTable = &strings_;
    QDir().mkpath(paths_.GetWebDir());
  }
  ApConfig& Config() { return *config_; }

 private:
  static SystemFolders Folders(const QString& work) {
    for (const char* d : {"appdata", "docs", "common"}) QDir(work).mkpath(QString::fromLatin1(d));
    const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/");
    return {exe, work + "/appdata", work + "/docs", work + "/common"};
  }
  TPathManager paths_;
  std::unique_ptr<ApConfig> config_;
  StrTable strings_;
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
