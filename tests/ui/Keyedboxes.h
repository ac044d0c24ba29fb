#pragma once
// The desktop's own message box for each question, answered with the keys a
// user presses in it. kCloseBox closes it as the title bar's button does.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "Uitestenv.h"

namespace uitest {

constexpr int kCloseBox = -1;

class KeyedBoxes : public uitest::FakeServices {
 public:
  explicit KeyedBoxes(UiServices& desktop) : desktop_(desktop) {}
  std::vector<int> keys;
  bool unanswered = false;  // the keys left the box open
  // The user takes this long to answer; whileOpen runs as the box shows
  // and again just before the keys.
  int answerAfterMs = 0;
  std::function<void()> whileOpen;

  int MessageBox(const QString& text, const QString& caption, Icon icon, Buttons buttons) override {
    FakeServices::MessageBox(text, caption, icon, buttons);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll.stop();
      if (whileOpen) whileOpen();
      if (answerAfterMs > 0) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < answerAfterMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (whileOpen) whileOpen();
      }
      for (int key : keys) {
        if (key == kCloseBox) {
          box->close();
          continue;
        }
        // Keys go where the user's go: to the button that has the focus.
        QWidget* to = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(to, Qt::Key(key));
      }
      QTimer::singleShot(3000, box, [this, box] {
        unanswered = true;
        box->done(QMessageBox::Cancel);
      });
    });
    poll.start(10);
    return desktop_.MessageBox(text, caption, icon, buttons);
  }

 private:
  UiServices& desktop_;
};

}  // namespace uitest
