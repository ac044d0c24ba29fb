#include "Startup.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <exception>
#include <future>

#include "Apconfig.h"
#include "Frmlanguage.h"
#include "Httpclient.h"
#include "Mainform.h"
#include "Mapview.h"
#include "Portscan.h"
#include "Splashform.h"
#include "Uiservices.h"
#include "Unsaved.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::event(QEvent* event) {
  // The end of the desktop session closes every window.
  if (event->type() == QEvent::Quit)
    return unsaved::WhileSessionEnds([&] { return QApplication::event(event); });
  return QApplication::event(event);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ShowException(QString());
  }
  return false;
}

namespace {

// A log-out, `kill`, a closed terminal or Ctrl+C asks the program to end.
// The signal handler only writes a byte; the event loop does the rest.
int stopPipe[2] = {-1, -1};
// Set by a stop that comes before the main loop runs.
bool stopRequested = false;

extern "C" void OnStopSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(stopPipe[0], &byte, 1);
  errno = saved;
}

// Cancels the boxes and progress windows that are open, innermost first.
void CancelModalWindows() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
    // A device transfer stays open until its worker has stopped.
    if (QApplication::activeModalWidget() == modal) break;
  }
}

// The program waits without taking input (a web service's answer, a read of
// the map page): a question now would cut that command in half.
bool WaitingWithoutInput() {
  if (HttpClient::Waiting()) return true;
  const MapView* map = FormMain ? FormMain->MapBrowser() : nullptr;
  return map && map->Reading();
}

// Once the main loop runs, a stop asks as the user's own close does, before
// anything is cancelled: the question comes over whatever is open, and a No
// leaves all of it as it was (an editor with its input, a box, a transfer
// running on). With nothing unsaved and nothing typed, or on Yes, what is
// open is cancelled and the main window closes once the cancelled windows
// have returned to the main loop, so no command is left half-way.
class StopRequests : public QObject {
 public:
  using QObject::QObject;
  QPointer<QWidget> window;  // set while the main loop runs

  void Received() {
    char buffer[16];
    while (::read(stopPipe[1], buffer, sizeof buffer) > 0) {
    }
    if (!window) {
      // Still starting: every loop ends and the start closes at once.
      CancelModalWindows();
      stopRequested = true;
      QCoreApplication::exit(0);
      return;
    }
    // A stop while a close question is open leaves the answer to the user;
    // one while the last is still on its way adds nothing.
    if (pending_ || unsaved::Asking()) return;
    pending_ = true;
    Ask();
  }

 private:
  void Ask() {
    if (window && WaitingWithoutInput()) {
      QTimer::singleShot(20, this, [this] { Ask(); });
      return;
    }
    // MayStop asks only when something is unsaved or typed.
    if (window && !unsaved::MayStop()) {
      pending_ = false;
      return;
    }
    End();
  }

  void End() {
    CancelModalWindows();
    if (window && (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1)) {
      QTimer::singleShot(20, this, [this] { End(); });
      return;
    }
    pending_ = false;
    if (window) window->close();
  }

  bool pending_ = false;
};

StopRequests* stopRequests = nullptr;

void ListenForStopSignals(QObject* parent) {
  if (stopPipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, stopPipe) != 0) return;
  stopRequests = new StopRequests(parent);
  auto* notifier = new QSocketNotifier(stopPipe[1], QSocketNotifier::Read, stopRequests);
  QObject::connect(notifier, &QSocketNotifier::activated, stopRequests, [] { stopRequests->Received(); });
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

// The desktop session is about to end: unsaved work gets the close question,
// and a No cancels the end of the session.
void ListenForSessionEnd(QGuiApplication& app) {
  // Once, like the stop signals: a second run must not ask twice.
  static bool listening = false;
  if (listening) return;
  listening = true;
  QObject::connect(
      &app, &QGuiApplication::commitDataRequest, &app,
      [](QSessionManager& manager) {
        if (!unsaved::AnyUnsaved() && !unsaved::AnyTypedInput()) return;
        // A close question already open keeps the session until it is answered.
        if (unsaved::Asking()) {
          manager.cancel();
          return;
        }
        if (!manager.allowsInteraction()) return;
        const bool end = unsaved::MayEndSession();
        manager.release();
        if (!end) manager.cancel();
      },
      Qt::DirectConnection);
}

// A probe of a silent port blocks for seconds: it runs on a thread of its
// own while this thread keeps the windows painted and their timers running;
// user input waits until it has ended.
bool WhilePainting(const std::function<bool()>& call) {
  std::future<bool> result = std::async(std::launch::async, call);
  while (result.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return result.get();
}

}  // namespace

StartupLinks StartupLinks::Real() {
  StartupLinks links;
  links.Scan = [] { ScanComPorts(); };
  links.Probe = [](int port, int baud) {
    return WhilePainting([port, baud] { return ProbeDevice(port, baud); });
  };
  links.Pause = [](int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  };
  return links;
}

StartupConnection DetectConnection(ApConfig& config, const StartupLinks& links) {
  const int baud = config.BaudRate;
  StartupConnection result;
  if (config.GetIniFileExisted()) {
    result.Port = config.Port;
    if (config.AutoConnect)
      result.Connected = links.Probe(result.Port, baud);
    else
      links.Scan();
    AddComPort(result.Port);
  }
  if (!result.Connected) {
    links.Scan();
    TFrmSplash splash(nullptr, comPortCount);
    splash.ShowPainted();
    if (config.AutoConnect) {
      for (int i = 0; i < comPortCount; ++i) {
        splash.SetProgress(i);
        splash.SetAction(comPorts[i]);
        QCoreApplication::processEvents();
        if (links.Probe(comPorts[i], baud)) {
          result.Connected = true;
          result.Port = comPorts[i];
          break;
        }
      }
    } else {
      links.Pause(500);
    }
    splash.hide();
  }
  if (result.Connected) config.Port = result.Port;
  return result;
}


std::unique_ptr<TFormMain> CreateWindows(bool connected, const std::function<TFormMain*()>& make) {
  std::unique_ptr<TFormMain> main(make ? make() : new TFormMain);
  FormLanguage = new TFormLanguage(main.get());
  if (connected) {
    main->btnGetLogConfigClick();
    main->btnGetTrevikConfigClick();
  }
  return main;
}

int RunProgram(TApplication& app, const StartupLinks& links) {
  // Windows that come and go before the main window must not end the program.
  app.setQuitOnLastWindowClosed(false);
  stopRequested = false;
  ListenForStopSignals(&app);
  ListenForSessionEnd(app);
  try {
    const StartupConnection connection = DetectConnection(*apConfig, links);
    QApplication::setApplicationName(QStringLiteral("Trevik AP"));
    std::unique_ptr<TFormMain> main = CreateWindows(connection.Connected);
    // Asked to end while starting: close at once, writing the settings back.
    if (!stopRequested) {
      main->show();
      app.setQuitOnLastWindowClosed(true);
      // Showing runs pending events: a stop that came meanwhile has already
      // asked every event loop to end, which a loop started later would miss.
      if (!stopRequested) {
        if (stopRequests) stopRequests->window = main.get();
        app.exec();
        if (stopRequests) stopRequests->window = nullptr;
      }
    }
    if (main->isVisible()) main->close();
  } catch (const std::exception& e) {
    ShowException(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ShowException(QString());
  }
  return 0;
}
