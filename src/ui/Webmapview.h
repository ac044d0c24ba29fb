#pragma once
// The map browser on the web engine.
#include <QString>

#include "Mapview.h"

// The web engine browser. Click reports come over a web channel object
// "mapHost" whose report(text) the page calls.
class WebMapView : public MapView {
 public:
  explicit WebMapView(QWidget* parent);
  ~WebMapView() override;

  QWidget* Widget() override;
  void Navigate(const QString& path) override;
  void RunScript(const QString& script) override;
  std::optional<QString> ReadValue(const QString& id) override;
  bool Reading() const override { return reading_; }

  // How long a read waits for the page.
  int ReadTimeoutMs = 3000;

  // Console messages of the page at warning level and above, and errors
  // (for tests and diagnosis); at most the last 200 are kept.
  QStringList ConsoleErrors() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  bool reading_ = false;
};

// Makes the main window show its map page in the web engine.
void UseWebMapView();

// Started from a terminal, the web engine's helpers share the program's
// process group, and the terminal's hang-up or Ctrl+C would end them while
// the program asks whether to close. With trevik-webprocess in programDir the
// engine starts each helper through it, in a session of its own, unless the
// user names the helper (QTWEBENGINEPROCESS_PATH). Call before the first map
// view.
void KeepWebEngineOffTheTerminal(const QString& programDir);
// Takes the launcher out of the environment once the engine has started, so
// that programs started from here do not inherit it.
void ForgetWebEngineLauncher();

// The web engine refuses to start as root with its sandbox, and root is the
// usual user in containers and on fresh machines: for root only, the engine
// runs without the sandbox, and standard error says so in one line. Call
// before the application object exists.
void AllowWebEngineForRoot();
