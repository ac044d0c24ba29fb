#pragma once
// The benchmarks' desktop: the open dialog answers with one file, every
// other dialog is cancelled, and a message box is printed instead of shown;
// and the process-wide objects a window needs.
#include <cstdio>
#include <memory>

#include "Apconfig.h"
#include "Pathmanager.h"
#include "Stringtable.h"
#include "Uiservices.h"

namespace bench {

class BenchServices : public UiServices {
 public:
  QString file;
  int MessageBox(const QString& text, const QString&, Icon, Buttons) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return Ok;
  }
  bool ShiftHeld() override { return false; }
  int ExecDialog(QDialog&) override { return 0; }
  std::optional<QString> OpenFileName(const FileDialog&) override { return file; }
  std::optional<QString> SaveFileName(const FileDialog&) override { return std::nullopt; }
  std::optional<QColor> PickColour(const QColor&) override { return std::nullopt; }
  std::optional<QString> InputText(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  bool OpenUrl(const QString&) override { return false; }
  bool OpenFile(const QString&) override { return false; }
  bool HasApplicationFor(const QString&) override { return false; }
  QDateTime Now() override { return QDateTime::currentDateTime(); }
  bool WindowManagerPresent() override { return false; }
};

// The program folder `exe` (ending in a slash), the others under `work`.
inline SystemFolders WorkFolders(const QString& exe, const QString& work) {
  SystemFolders folders;
  folders.exeDir = exe;
  folders.appDataDir = work + QStringLiteral("/appdata");
  folders.documentsDir = work + QStringLiteral("/docs");
  folders.commonDataDir = work + QStringLiteral("/common");
  return folders;
}

// The folders, settings and string table over these folders, and the
// desktop above, installed for the program's life; all undone at its end.
class BenchProgram {
 public:
  explicit BenchProgram(const SystemFolders& folders) {
    paths_ = std::make_unique<TPathManager>(folders);
    pathManager = paths_.get();
    config_ = std::make_unique<ApConfig>(*paths_);
    apConfig = config_.get();
    strTable = &strings_;
    UiServices::Install(&services);
  }
  ~BenchProgram() {
    UiServices::Install(nullptr);
    strTable = nullptr;
    apConfig = nullptr;
    pathManager = nullptr;
  }
  BenchProgram(const BenchProgram&) = delete;
  BenchProgram& operator=(const BenchProgram&) = delete;
  ApConfig& Config() { return *config_; }

  BenchServices services;

 private:
  std::unique_ptr<TPathManager> paths_;
  std::unique_ptr<ApConfig> config_;
  StrTable strings_;
};

}  // namespace bench
