/*
 * Turns a string, int or float into a QString, which Write puts into the label.
 */
#include "screens/UiTextSetter.h"

#include <QLabel>
#include <QString>

#include "model/FloatText.h"

namespace marvisto {

void UiTextSetter::SetText(const std::string& value) { Write(QString::fromStdString(value)); }

void UiTextSetter::SetText(int value) { Write(QString::number(value)); }

void UiTextSetter::SetText(float value) { Write(QString::fromStdString(FloatText(value))); }

void UiTextSetter::Write(const QString& plain) {
  if (!text) return;
  // With the format "Opacity %1 %" a value of 40 reads "Opacity 40 %".
  text->setText(format.empty() ? plain : QString::fromStdString(format).arg(plain));
}

}  // namespace marvisto
