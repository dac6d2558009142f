// The dialog of one IP transponder: every showing fills it from what was last stored,
// writing back the defaults (the station's own communities) when they are missing; OK
// stores what was typed, Cancel nothing; pictures in both languages.
#include "EditingFixture.h"
#include "ModalAnswerer.h"
#include "frmTrsNew.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class TrsNew : public headendtest::EditingDb {};

TEST_P(TrsNew, DefaultsWrittenBackAndTypedTextStoredOnOkOnly) {
  const cStationOptions& o = gStationOptions();
  frmTrsNew dlg;
  QStringList shown;
  auto answer = [&](const QStringList& typed, bool ok) {
    return ModalAnswerer([&, typed, ok](QDialog*) {
      shown = {dlg.txtPrp[0]->text(), dlg.txtPrp[1]->text(), dlg.txtPrp[2]->text()};
      for (int i = 0; i < 3; ++i) dlg.txtPrp[i]->setText(typed[i]);
      (ok ? dlg.cmdOK : dlg.cmdCancel)->click();
    });
  };
  {
    auto a = answer({"10.9.9.9", "r1", "w1"}, false);
    dlg.exec();
  }
  EXPECT_TRUE(dlg.IsCancel);
  EXPECT_EQ(shown, (QStringList{"192.168.0.1", o.ReadCommunity(), o.WriteCommunity()}));
  EXPECT_EQ(Ini("InputInfo", "NewTrsIpAddress"), "192.168.0.1");
  EXPECT_EQ(Ini("InputInfo", "NewTrsCommunityRead"), o.ReadCommunity());
  EXPECT_EQ(Ini("InputInfo", "NewTrsCommunityWrite"), o.WriteCommunity());
  EXPECT_FALSE(o.ReadCommunity().isEmpty());
  {
    auto a = answer({"10.1.1.7:1161", "pub", "priv"}, true);
    dlg.exec();
  }
  EXPECT_FALSE(dlg.IsCancel);
  EXPECT_EQ(Ini("InputInfo", "NewTrsIpAddress"), "10.1.1.7:1161");
  EXPECT_EQ(Ini("InputInfo", "NewTrsCommunityRead"), "pub");
  EXPECT_EQ(Ini("InputInfo", "NewTrsCommunityWrite"), "priv");
  // The next showing starts from what was stored, not from what was typed last.
  {
    auto a = answer({"1.1.1.1", "x", "y"}, false);
    dlg.exec();
  }
  EXPECT_EQ(shown, (QStringList{"10.1.1.7:1161", "pub", "priv"}));
  EXPECT_EQ(Ini("InputInfo", "NewTrsIpAddress"), "10.1.1.7:1161");
}

TEST_P(TrsNew, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    frmTrsNew dlg;
    ModalAnswerer answer([&](QDialog* d) {
      windowchecks::ExpectEveryCaptionTranslated(d);
      windowchecks::ExpectNothingClipped(d);
      windowchecks::SavePicture(d, QStringLiteral("frmTrsNew_%1").arg(language == 1 ? "zh" : "en"));
      d->reject();
    });
    dlg.exec();
  }
}

VELTRIM_INSTANTIATE_ENGINES(TrsNew);

}  // namespace
