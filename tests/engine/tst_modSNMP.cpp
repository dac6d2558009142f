// The caption of a table row: its number between the two texts of each language.
#include "StationFolder.h"
#include "TestSupport.h"
#include "modSNMP.h"
#include "modlanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(modSNMP, IndexCaptionNamesTheRowByTheOidsLastNumber) {
  StationFolder::SetAppPath(testsupport::BuiltStation());
  LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  const struct {
    int Language;
    const char* Oid;
    const char* Caption;
  } cases[] = {{1, "1.3.6.1.4.1.5591.1.11.2.1.1.1.3.2", "第2行"},
               {2, "1.3.6.1.4.1.5591.1.11.2.1.1.1.3.12", "Row 12"},
               {2, "7", "Row 7"},
               {1, "", "第0行"}};
  for (const auto& c : cases) {
    gLanguage = c.Language;
    EXPECT_EQ(IndexCaption(QLatin1String(c.Oid)).trimmed(), QString::fromUtf8(c.Caption)) << c.Oid;
  }
  gLanguage = 2;
}

}  // namespace
