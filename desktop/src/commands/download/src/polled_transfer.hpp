#pragma once
// One libcurl transfer driven by the run time's poller. libcurl's multi
// interface says which sockets it waits on and when it next needs the clock;
// the poller watches them and the calling task stays suspended meanwhile, so
// a slow server holds no thread, however many downloads wait at once.

#include <base/outcome.hpp>

#include <curl/curl.h>

#include <asio/awaitable.hpp>

namespace vantrel::commands::download {

// Runs the prepared handle to its end and answers libcurl's result code, or
// the system's error text when a socket could not be watched. The handle's
// own callbacks run on the run time's worker threads, one at a time. Its
// connections live in a multi handle of this transfer alone and are closed
// before the answer.
asio::awaitable<base::Outcome<CURLcode>> perform_on_poller(CURL* easy);

}  // namespace vantrel::commands::download
