#pragma once
// The benchmarks' map page in the real web engine: a local server of the
// maps stand-in, waits in the event loop and script evaluation.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebEnginePage>

#include <functional>
#include <memory>
#include <optional>

namespace bench {

// How long one step may take before the benchmark gives up.
inline int& StepLimitMs() {
  static int ms = 900 * 1000;
  return ms;
}

// Sleeps in the event loop (a spinning wait would take a core from the
// engine) until done() holds or the step limit is up.
inline bool WaitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(StepLimitMs());
  QTimer tick;
  tick.start(5);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Runs a script in the page and waits for its value: the answer comes once
// the page's own work before it is done.
inline std::optional<QVariant> Eval(QWebEnginePage* page, const QString& script) {
  auto result = std::make_shared<std::optional<QVariant>>();
  page->runJavaScript(script, [result](const QVariant& v) { *result = v; });
  if (!WaitFor([&] { return result->has_value(); })) return std::nullopt;
  return *result;
}

// Serves the one file of the maps stand-in to every request, as UTF-8 script.
class StubServer : public QObject {
 public:
  explicit StubServer(const QString& file) {
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) body_ = f.readAll();
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          pending_[s] += s->readAll();
          if (!pending_[s].contains("\r\n\r\n")) return;
          pending_.remove(s);
          s->write("HTTP/1.1 200 OK\r\nContent-Type: text/javascript; charset=utf-8\r\nContent-Length: " +
                   QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
          s->disconnectFromHost();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  bool Ok() const { return server_.isListening() && !body_.isEmpty(); }
  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

 private:
  QTcpServer server_;
  QByteArray body_;
  QHash<QTcpSocket*, QByteArray> pending_;
};

}  // namespace bench
