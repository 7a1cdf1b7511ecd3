// The window as the user sees it, and a quit request of the system answered
// at once, with real widgets and a real event loop on Qt's offscreen
// platform.

#include "system_quit.hpp"
#include "window_showing.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "test_support/case_name.hpp"

namespace webshell {
namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

struct SightCase {
  const char* name;
  Qt::WindowStates before;  // applied to a shown window; {} with shown false
  bool shown;
  bool in_sight_before;
  Qt::WindowStates after;
};

class Sight : public ::testing::TestWithParam<SightCase> {};

TEST_P(Sight, AMinimisedWindowIsOutOfSightAndComesBackAsItWas) {
  application();
  QWidget window;
  if (GetParam().shown) {
    window.show();
    window.setWindowState(GetParam().before);
  }
  EXPECT_EQ(in_sight(window), GetParam().in_sight_before);
  bring_into_sight(window);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowState(), GetParam().after);
  EXPECT_TRUE(in_sight(window));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Sight,
    ::testing::Values(SightCase{"hidden", {}, false, false, Qt::WindowNoState},
                      SightCase{"shown", Qt::WindowNoState, true, true, Qt::WindowNoState},
                      SightCase{"minimised", Qt::WindowMinimized, true, false, Qt::WindowNoState},
                      SightCase{"minimised_from_maximised",
                                Qt::WindowMaximized | Qt::WindowMinimized, true, false,
                                Qt::WindowMaximized}),
    vantrel::testing::CaseName());

// Hides on a close request unless the application is quitting, as the
// shell's windows do: the hide comes later, from the window's handle.
class HidesOnClose : public QWidget {
 public:
  explicit HidesOnClose(const bool& quitting) : quitting_(quitting) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (quitting_) {
      event->accept();
      return;
    }
    QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    event->ignore();
  }

 private:
  const bool& quitting_;
};

struct QuitCase {
  const char* name;
  bool watched;  // the application's quit watch is installed
  bool accepted;
  int exit_code;
};

class QuitRequest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitRequest, IsAnsweredAtOnceAsTheApplicationDecided) {
  application();
  bool quitting = false;
  QObject owner;
  if (GetParam().watched) new SystemQuit([&quitting] { quitting = true; }, &owner);
  HidesOnClose window(quitting);
  window.show();

  bool accepted = false;
  bool shown_at_answer = false;
  QTimer::singleShot(0, [&] {
    accepted = deliver_system_quit();
    shown_at_answer = window.isVisible();
    // A refused quit leaves the loop running; the test ends it.
    if (!accepted) QCoreApplication::exit(3);
  });
  const int code = QApplication::exec();

  EXPECT_EQ(accepted, GetParam().accepted);
  EXPECT_EQ(shown_at_answer, !GetParam().accepted) << "a quit closes the window first";
  EXPECT_EQ(code, GetParam().exit_code);
}

INSTANTIATE_TEST_SUITE_P(Table, QuitRequest,
                         ::testing::Values(QuitCase{"with_the_quit_watch", true, true, 0},
                                           QuitCase{"a_window_that_stays", false, false, 3}),
                         vantrel::testing::CaseName());

}  // namespace
}  // namespace webshell
