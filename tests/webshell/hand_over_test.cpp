// A second launch hands over only to an instance of the same user: a socket
// that another account set up first does not end the launch.

#include "webshell/instance/hand_over.hpp"

#include "test_support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <string>

namespace {

using vantrel::testing::TempFolder;
using webshell::instance::hand_over_to_running_instance;

constexpr uid_t kOtherUser = 65534;

// A process that listens on the socket as the given user and answers every
// hand-over the way a running instance does.
class AnsweringInstance {
 public:
  AnsweringInstance(const std::string& path, std::optional<uid_t> as_user) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      serve(path, as_user, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    listening_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~AnsweringInstance() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  bool listening() const { return listening_; }

 private:
  [[noreturn]] static void serve(const std::string& path, std::optional<uid_t> as_user, int ready) {
    if (as_user && (::setgid(*as_user) != 0 || ::setuid(*as_user) != 0)) ::_exit(1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) {
      ::_exit(1);
    }
    (void)!::write(ready, "r", 1);
    for (;;) {
      int peer = ::accept(fd, nullptr, nullptr);
      char request[16];
      if (::read(peer, request, sizeof request) > 0) (void)!::write(peer, "ok\n", 3);
      ::close(peer);
    }
  }

  pid_t pid_ = -1;
  bool listening_ = false;
};

class HandOver : public testing::Test {
 protected:
  void SetUp() override {
    // The other account must be able to create its socket in the folder.
    ::chmod(folder_.path().c_str(), 0777);
  }
  std::string socket_path() const { return (folder_.path() / "app.instance").string(); }

  TempFolder folder_{"instance-hand-over"};
};

TEST_F(HandOver, AnInstanceOfTheSameUserTakesTheLaunchOver) {
  AnsweringInstance running(socket_path(), std::nullopt);
  ASSERT_TRUE(running.listening());
  EXPECT_TRUE(hand_over_to_running_instance(socket_path()));
}

TEST_F(HandOver, ASocketOfAnotherAccountDoesNotEndTheLaunch) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another account";
  AnsweringInstance planted(socket_path(), kOtherUser);
  ASSERT_TRUE(planted.listening());
  EXPECT_FALSE(hand_over_to_running_instance(socket_path()));
}

TEST_F(HandOver, NoSocketMeansNoHandOver) {
  EXPECT_FALSE(hand_over_to_running_instance(socket_path()));
}

}  // namespace
