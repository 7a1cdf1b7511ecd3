#include "asset_scheme.hpp"

#include "brotli_text.hpp"
#include "caller_origin.hpp"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace webshell {
namespace {

QByteArray mime_type_of(const QString& path) {
  if (path.endsWith(QLatin1String(".html"))) return "text/html";
  if (path.endsWith(QLatin1String(".js"))) return "text/javascript";
  if (path.endsWith(QLatin1String(".css"))) return "text/css";
  if (path.endsWith(QLatin1String(".json"))) return "application/json";
  if (path.endsWith(QLatin1String(".svg"))) return "image/svg+xml";
  if (path.endsWith(QLatin1String(".png"))) return "image/png";
  return "application/octet-stream";
}

// A second line behind the request guard: a page of another origin gets
// nothing but the start page.
bool refused_to_foreign_page(const QWebEngineUrlRequestJob& job) {
  const QUrl initiator = job.initiator();
  bool foreign = initiator.isValid() && !initiator.isEmpty() && !is_local_page(initiator);
  return foreign && !is_start_page(job.requestUrl());
}

}  // namespace

void AssetScheme::register_scheme() {
  QWebEngineUrlScheme scheme(kAssetScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  // Not a "local" scheme: the engine would then stop every remote page from
  // sending the window home. The request guard keeps remote pages out instead.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

AssetScheme::AssetScheme(const EmbeddedAssets& assets, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), assets_(assets) {}

void AssetScheme::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (url.host() != QLatin1String(kAssetHost) || refused_to_foreign_page(*job)) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  QString path = url.path();
  if (path.isEmpty() || path == QLatin1String("/")) path = QStringLiteral("/index.html");
  auto it = assets_.files.find(path.toStdString());
  if (it == assets_.files.end()) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto bytes = brotli_decompress(it->second);
  if (!bytes) {
    job->fail(QWebEngineUrlRequestJob::RequestFailed);
    return;
  }
  auto* body = new QBuffer(job);
  body->setData(std::move(*bytes));
  body->open(QIODevice::ReadOnly);
  job->reply(mime_type_of(path), body);
}

}  // namespace webshell
