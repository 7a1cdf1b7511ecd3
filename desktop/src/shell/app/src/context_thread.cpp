#include "context_thread.hpp"

#include "shell/config/app_context.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

namespace vantrel::shell {
namespace {

struct Job {
  webshell::EmbeddedAssets assets;
  std::optional<webshell::Context> context;
  std::exception_ptr failure;
};

void* run_job(void* arg) {
  auto* job = static_cast<Job*>(arg);
  try {
    job->context.emplace(build_app_context(std::move(job->assets)));
  } catch (...) {
    job->failure = std::current_exception();
  }
  return nullptr;
}

[[noreturn]] void die(const char* what, const char* detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail);
  std::abort();
}

}  // namespace

webshell::Context build_context_on_own_thread(webshell::EmbeddedAssets assets) {
  Job job{std::move(assets), std::nullopt, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, CONTEXT_THREAD_STACK);
  pthread_t thread{};
  int rc = pthread_create(&thread, &attr, &run_job, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) die("unable to create thread with 8MiB stack", std::strerror(rc));
  pthread_join(thread, nullptr);
  if (job.failure) {
    try {
      std::rethrow_exception(job.failure);
    } catch (const std::exception& e) {
      die("building the application context failed", e.what());
    }
  }
  return std::move(*job.context);
}

}  // namespace vantrel::shell
