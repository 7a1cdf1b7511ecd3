#pragma once
// For one test, the process's standard input holds the given text (then its
// end), so a child that reads ours can be told from one that reads the null
// device. The old standard input is put back after.

#include <unistd.h>

#include <stdexcept>
#include <string>

namespace vantrel::testing {

class ScopedStdin {
 public:
  // A closed standard input (saved_ < 0) is closed again after.
  explicit ScopedStdin(const std::string& text) : saved_(::dup(0)) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("scoped stdin: no pipe");
    // Short texts only: the pipe takes them whole before anyone reads.
    if (::write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      throw std::runtime_error("scoped stdin: short write");
    ::close(ends[1]);
    if (ends[0] != 0) {  // with ours closed, the pipe took descriptor 0 itself
      ::dup2(ends[0], 0);
      ::close(ends[0]);
    }
  }
  ~ScopedStdin() {
    if (saved_ < 0) {
      ::close(0);
      return;
    }
    ::dup2(saved_, 0);
    ::close(saved_);
  }
  ScopedStdin(const ScopedStdin&) = delete;
  ScopedStdin& operator=(const ScopedStdin&) = delete;

 private:
  int saved_;
};

}  // namespace vantrel::testing
