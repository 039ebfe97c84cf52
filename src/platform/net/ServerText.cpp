/*
 * Makes server text fit to quote, using a process-wide set of secrets guarded by its own mutex.
 * ShownServerText flattens the text to one line, has WithoutSecrets replace the registered
 * secrets, and shortens the result last. A secret is replaced only in texts shown after
 * ConcealInServerText has registered it.
 */
#include "platform/net/ServerText.h"

#include <QChar>
#include <QList>
#include <QString>
#include <mutex>
#include <set>
#include <string_view>

namespace marvisto {
namespace {

constexpr const char* concealed = "***";

struct Secrets {
  std::mutex mutex;
  std::set<std::string> texts;
};

Secrets& ConcealedSecrets() {
  static Secrets secrets;
  return secrets;
}

bool BreaksTheLine(char32_t c) {
  return c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

std::string WithoutSecrets(std::string text) {
  Secrets& secrets = ConcealedSecrets();
  const std::lock_guard lock(secrets.mutex);
  for (const std::string& secret : secrets.texts) {
    const std::string_view replacement(concealed);
    // The search resumes behind the replacement, so a secret such as "*" does not match inside it
    // and loop forever.
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + replacement.size())) {
      text.replace(at, secret.size(), replacement);
    }
  }
  return text;
}

}  // namespace

void ConcealInServerText(const std::string& secret) {
  // An empty text matches at every position, and the replacing loop would never end.
  if (secret.empty()) return;
  Secrets& secrets = ConcealedSecrets();
  const std::lock_guard lock(secrets.mutex);
  secrets.texts.insert(secret);
}

std::string ShownServerText(std::string_view text, std::size_t maxCharacters) {
  // Cleaned first, so that a secret broken up by control characters is found too.
  const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QString line;
  bool spacePending = false;
  for (const char32_t c : decoded.toUcs4()) {
    if (BreaksTheLine(c)) {
      // A run of breaks leaves one space, written only before the next printable character:
      // "\na\r\nb\n" becomes "a b".
      spacePending = !line.isEmpty();
      continue;
    }
    if (!QChar::isPrint(c)) continue;
    if (spacePending) line += QLatin1Char(' ');
    spacePending = false;
    line.append(QStringView(QChar::fromUcs4(c)));
  }
  // Secrets go before the cut, which could otherwise leave the unrecognised start of one.
  const QString kept = QString::fromStdString(WithoutSecrets(line.toStdString()));
  const QList<uint> characters = kept.toUcs4();
  if (static_cast<std::size_t>(characters.size()) <= maxCharacters) return kept.toStdString();
  const auto* first = reinterpret_cast<const char32_t*>(characters.constData());
  return (QString::fromUcs4(first, static_cast<qsizetype>(maxCharacters)) + QChar(0x2026)).toStdString();
}

}  // namespace marvisto
