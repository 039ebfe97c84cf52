/*
 * Finds the extra authority file named by the process environment and joins it with the system's
 * authorities in one temporary PEM file. MediaCaFile gets the path from FromEnvironment, which has
 * Warn log it, and then builds the bundle for that path or reuses it. One mutex guards both the
 * set of warned paths and the map of bundles.
 */
#include "platform/net/ExtraTrust.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryFile>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/log/Log.h"

namespace marvisto {
namespace {

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

std::unique_ptr<QTemporaryFile> WriteBundle(const std::filesystem::path& extra) {
  auto bundle = std::make_unique<QTemporaryFile>();
  if (!bundle->open()) return nullptr;
  for (const QSslCertificate& authority : QSslConfiguration::systemCaCertificates()) bundle->write(authority.toPem());
  QFile extraFile(QString::fromStdString(extra.string()));
  if (extraFile.open(QIODevice::ReadOnly)) bundle->write(extraFile.readAll());
  // The bundle is read by its name while this object still has it open, so buffered bytes must
  // reach the disk first.
  bundle->flush();
  return bundle;
}

}  // namespace

void ExtraTrust::Warn(const std::filesystem::path& caFile) {
  static std::set<std::string> warned;
  {
    const std::lock_guard lock(Guard());
    if (!warned.insert(caFile.string()).second) return;
  }
  Log::Warning(std::string("https trusts the certificate authorities in '") + caFile.string() + "' besides the system's (" +
               variable + " is set)");
}

std::optional<std::filesystem::path> ExtraTrust::FromEnvironment() {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  const std::filesystem::path caFile(value);
  Warn(caFile);
  return caFile;
}

std::optional<std::string> ExtraTrust::MediaCaFile() {
  const std::optional<std::filesystem::path> extra = FromEnvironment();
  if (!extra) return std::nullopt;
  // Kept until the process ends: players opened later read the same file.
  static std::map<std::string, std::unique_ptr<QTemporaryFile>> bundles;
  // Taken only after FromEnvironment has returned: Warn locks the same mutex, which is not
  // recursive.
  const std::lock_guard lock(Guard());
  std::unique_ptr<QTemporaryFile>& bundle = bundles[extra->string()];
  if (!bundle) bundle = WriteBundle(*extra);
  // Without a bundle the extra file serves alone; the entry stays null, so the next call tries
  // again.
  if (!bundle) return extra->string();
  return bundle->fileName().toStdString();
}

}  // namespace marvisto
