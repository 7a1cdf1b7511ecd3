#pragma once
// Serves the embedded pages, decompressed, from the local asset origin.

#include "webshell/context.hpp"

#include <QWebEngineUrlSchemeHandler>

namespace webshell {

class AssetScheme : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  AssetScheme(const EmbeddedAssets& assets, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // Declares the scheme to the engine; must run before the application object exists.
  static void register_scheme();

 private:
  const EmbeddedAssets& assets_;
};

}  // namespace webshell
