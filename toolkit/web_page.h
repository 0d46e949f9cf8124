#pragma once

#include <QString>
#include <QUrl>

#include "toolkit/platform.h"
#include "toolkit/web_address.h"

namespace zorven {

// Asks the desktop to show the maker's web page. The answer is not looked at: a page that does
// not open is reported nowhere and changes no window.
inline void OpenWebPage(Platform& platform) {
  platform.OpenWebPage(QUrl(QStringLiteral("https://") + QString::fromLatin1(kWebAddress)));
}

}  // namespace zorven
