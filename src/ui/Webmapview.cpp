#include "Webmapview.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <unistd.h>

namespace {

// Gives the page a report function as soon as its document exists; reports
// made before the channel is up are queued and sent when it is.
const char kBootstrap[] = R"JS(
(function () {
  if (typeof qt === 'undefined' || !qt.webChannelTransport || typeof QWebChannel === 'undefined') return;
  var queue = [];
  window.mapHost = { report: function (text) { queue.push(String(text)); } };
  new QWebChannel(qt.webChannelTransport, function (channel) {
    var host = channel.objects.mapHost;
    window.mapHost = { report: function (text) { host.report(String(text)); } };
    for (var i = 0; i < queue.length; i++) host.report(queue[i]);
    queue = [];
  });
})();
)JS";

class ReportSink : public QObject {
  Q_OBJECT
 public:
  std::function<void(const QString&)> deliver;

 public slots:
  void report(const QString& text) {
    if (text.size() > kMaxMapReportLength) return;
    // Work that waits for the page cannot run inside the page's own call.
    QPointer<ReportSink> self(this);
    const QString copy = text;
    QTimer::singleShot(1, this, [self, copy] {
      if (self && self->deliver) self->deliver(copy);
    });
  }
};

class MapPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  QStringList errors;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) override {
    if (level == InfoMessageLevel) return;
    errors << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
    while (errors.size() > 200) errors.removeFirst();
  }
};

// The query item that numbers a load.
constexpr char kLoadKey[] = "load";

QString JsQuotedId(const QString& id) {
  QString out = QStringLiteral("'");
  for (QChar c : id)
    if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')) out += c;
  return out + QLatin1Char('\'');
}

}  // namespace

struct WebMapView::Impl {
  std::uint64_t loads = 0;  // navigations so far
  // The page's process has ended and no navigation has followed: nothing
  // it was asked will be answered.
  bool ended = false;
  QEventLoop* reading = nullptr;  // the wait of a read in progress
  QWebEngineView* view = nullptr;
  MapPage* page = nullptr;
  QWebChannel* channel = nullptr;
  ReportSink* sink = nullptr;
};

WebMapView::WebMapView(QWidget* parent) : d_(std::make_unique<Impl>()) {
  d_->view = new QWebEngineView(parent);
  d_->view->setObjectName(QStringLiteral("CppWebBrowserView"));
  d_->view->setAcceptDrops(false);
  // A profile of its own that keeps nothing on disk, so two running
  // programs never share (or lock) browser state.
  // The page must go before its profile: children are deleted in the order
  // they were added, so the profile joins the view after the page.
  auto* profile = new QWebEngineProfile;
  d_->page = new MapPage(profile, d_->view);
  profile->setParent(d_->view);
  d_->view->setPage(d_->page);
  // The page is a local file that loads the maps API from the network.
  d_->page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  d_->page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);

  d_->sink = new ReportSink;
  d_->sink->setParent(d_->view);
  d_->sink->deliver = [this](const QString& text) {
    if (onReport) onReport(text);
  };
  d_->channel = new QWebChannel(d_->page);
  d_->channel->registerObject(QStringLiteral("mapHost"), d_->sink);
  d_->page->setWebChannel(d_->channel);

  QFile channelJs(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QString source;
  if (channelJs.open(QIODevice::ReadOnly)) source = QString::fromUtf8(channelJs.readAll());
  source += QLatin1String(kBootstrap);
  QWebEngineScript script;
  script.setName(QStringLiteral("mapHost"));
  script.setSourceCode(source);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  d_->page->scripts().insert(script);

  // Only the end of the newest load counts: one that a later navigation
  // replaced must not make the window take the page for loaded.
  QObject::connect(d_->page, &QWebEnginePage::loadingChanged, d_->view, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
    const QString serial = QUrlQuery(info.url()).queryItemValue(QLatin1String(kLoadKey));
    if (!serial.isEmpty() && serial != QString::number(d_->loads)) return;
    const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    QTimer::singleShot(0, d_->view, [this, ok, load = d_->loads] {
      if (load == d_->loads && onLoaded) onLoaded(ok);
    });
  });

  // The page's process can end under the program: killed when memory runs
  // out, or with the engine's other helpers when a closed terminal's hang-up
  // reaches them. A read waiting for it stops waiting, and the window hears
  // of it once this signal has returned.
  QObject::connect(d_->page, &QWebEnginePage::renderProcessTerminated, d_->view, [this] {
    d_->ended = true;
    if (d_->reading) d_->reading->quit();
    QTimer::singleShot(0, d_->view, [this] {
      if (onPageEnded) onPageEnded();
    });
  });

  // Start the page's web contents now, before the window has a native
  // window of its own: once they start, the view adds a child that draws
  // through the GPU, and Qt makes a window that already has its native
  // window anew for it, which loses a maximise the window manager was asked
  // for. An empty script starts them without loading anything.
  d_->page->runJavaScript(QString());
  ForgetWebEngineLauncher();
}

WebMapView::~WebMapView() {
  // The view belongs to its parent widget; stop it calling back into us.
  if (d_->view) {
    QObject::disconnect(d_->page, nullptr, d_->view, nullptr);
    d_->sink->deliver = nullptr;
  }
}

QWidget* WebMapView::Widget() { return d_->view; }

void WebMapView::Navigate(const QString& path) {
  // Each load has an address of its own, so that its end is told apart
  // from that of a load it replaced. A file address ignores its query.
  QUrl url = QUrl::fromLocalFile(path);
  url.setQuery(QLatin1String(kLoadKey) + QLatin1Char('=') + QString::number(++d_->loads));
  // The load starts a new process for the page.
  d_->ended = false;
  d_->view->load(url);
}

void WebMapView::RunScript(const QString& script) { d_->page->runJavaScript(script); }

std::optional<QString> WebMapView::ReadValue(const QString& id) {
  if (reading_ || d_->ended) return std::nullopt;
  reading_ = true;

  struct Wait {
    QEventLoop loop;
    bool done = false;
    QVariant value;
  };
  auto wait = std::make_shared<Wait>();
  std::weak_ptr<Wait> weak = wait;
  d_->page->runJavaScript(
      QStringLiteral("(function(){var e=document.getElementById(%1);"
                     "return e&&typeof e.value==='string'?e.value:null;})()")
          .arg(JsQuotedId(id)),
      QWebEngineScript::ApplicationWorld, [weak](const QVariant& value) {
        if (auto w = weak.lock()) {
          w->value = value;
          w->done = true;
          w->loop.quit();
        }
      });
  if (!wait->done) {
    QTimer::singleShot(ReadTimeoutMs, &wait->loop, &QEventLoop::quit);
    d_->reading = &wait->loop;
    wait->loop.exec(QEventLoop::ExcludeUserInputEvents);
    d_->reading = nullptr;
  }
  reading_ = false;
  if (!wait->done || wait->value.typeId() != QMetaType::QString) return std::nullopt;
  return wait->value.toString();
}

QStringList WebMapView::ConsoleErrors() const { return d_->page->errors; }

#include "Webmapview.moc"

void UseWebMapView() {
  InstallMapViewFactory([](QWidget* parent) { return std::make_unique<WebMapView>(parent); });
}

namespace {

bool launcherSet = false;  // QTWEBENGINEPROCESS_PATH is the program's own

}  // namespace

// The engine has read its helper's path once it runs: the programs this one
// starts (a browser, a globe viewer) may be web engine programs of another
// Qt, which must not be sent to this one's helper.
void ForgetWebEngineLauncher() {
  if (!std::exchange(launcherSet, false)) return;
  qunsetenv("QTWEBENGINEPROCESS_PATH");
}

void KeepWebEngineOffTheTerminal(const QString& programDir) {
  if (qEnvironmentVariableIsSet("QTWEBENGINEPROCESS_PATH")) return;
  const QString launcher = programDir + QStringLiteral("/trevik-webprocess");
  const QString helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
  if (!QFileInfo(launcher).isExecutable() || !QFileInfo(helper).isExecutable()) return;
  qputenv("TREVIK_WEBENGINE_PROCESS", QFile::encodeName(helper));
  qputenv("QTWEBENGINEPROCESS_PATH", QFile::encodeName(launcher));
  launcherSet = true;
}

void AllowWebEngineForRoot() {
  if (geteuid() != 0) return;
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  std::fputs("trevik-ap: running as root: the map's web engine runs without its sandbox\n", stderr);
}
