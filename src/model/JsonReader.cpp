/*
 * Builds the whole tree by running the text's events through a JsonTreeBuilder.
 */
#include "model/JsonReader.h"

#include "model/JsonTreeBuilder.h"

namespace marvisto {

JsonValue JsonReader::Parse(std::string_view text) {
  JsonTreeBuilder builder;
  ReadJsonEvents(text, builder);
  return builder.Take();
}

}  // namespace marvisto
