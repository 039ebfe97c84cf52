/*
 * Appends each event to a file as one line of JSON and posts the same line to a collector if a
 * client and an address are set. CustomEvent builds the line once, so both copies carry the same
 * time. The request returned by PostJson is dropped, so its outcome goes unnoticed.
 */
#include "platform/sys/FileAnalytics.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>

#include "platform/net/WebClient.h"

namespace marvisto {
namespace {

QJsonValue ToJson(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& item) -> QJsonValue {
        // Strings need converting for Qt, while int and bool keep their JSON types: true is not
        // written as 1.
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::string>) {
          return QString::fromStdString(item);
        } else {
          return item;
        }
      },
      value);
}

}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path file, WebClient* client, std::string collectorUrl)
    : file(std::move(file)), client(client), collectorUrl(std::move(collectorUrl)) {}

std::string FileAnalytics::JsonLine(const std::string& name, const AnalyticsParameters& parameters) {
  QJsonObject values;
  for (const auto& [key, value] : parameters) values.insert(QString::fromStdString(key), ToJson(value));
  const QJsonObject event{{QStringLiteral("event"), QString::fromStdString(name)},
                          {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                          {QStringLiteral("parameters"), values}};
  // Compact output has no line breaks, and those inside strings are escaped, so one event stays
  // one line.
  return QJsonDocument(event).toJson(QJsonDocument::Compact).toStdString();
}

void FileAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
  const std::string line = JsonLine(name, parameters);
  std::ofstream out(file, std::ios::app);
  out << line << '\n';
  if (client != nullptr && !collectorUrl.empty()) client->PostJson(collectorUrl, line);
}

}  // namespace marvisto
