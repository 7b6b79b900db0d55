// SPDX-License-Identifier: GPL-3.0-or-later
// Section global on the text of the settings file.
#include "persist/core/GlobalSection.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TGlobalSection Everything() {
    TGlobalSection global;
    global.Play = {{7, true}};
    global.Sizes = {{{600, 480}, {150, 160}, {400, 320}}};
    global.Places = {{{-8, 0}, {50, 60}, {70, 80}}};
    return global;
}

const std::string PlayKeys = "difficult=7\r\ntrening=1\r\n";
const std::string SizeKeys = "form_width=600\r\nform_height=480\r\nsetform_width=150\r\n"
                             "setform_height=160\r\nrecform_width=400\r\nrecform_height=320\r\n";
const std::string PlaceKeys = "form_left=-8\r\nform_top=0\r\nsettingsform_left=50\r\n"
                              "settingsform_top=60\r\nrecform_left=70\r\nrecform_top=80\r\n";

TEST(GlobalSection, EachGroupIsWrittenOnlyWhenItIsKept) {
    struct Case {
        const char* what;
        bool play, sizes, places;
        std::string keys;
    };
    const Case cases[] = {
        {"all", true, true, true, PlayKeys + SizeKeys + PlaceKeys},
        {"play", true, false, false, PlayKeys},
        {"sizes", false, true, false, SizeKeys},
        {"places", false, false, true, PlaceKeys},
        {"sizes and places", false, true, true, SizeKeys + PlaceKeys},
    };
    for (const Case& c : cases) {
        TGlobalSection global = Everything();
        if (!c.play)
            global.Play.reset();
        if (!c.sizes)
            global.Sizes.reset();
        if (!c.places)
            global.Places.reset();
        EXPECT_FALSE(global.Empty()) << c.what;
        TIniText ini;
        WriteGlobalSection(ini, global);
        EXPECT_EQ(ini.Content(), "[global]\r\n" + c.keys) << c.what;
    }
}

TEST(GlobalSection, NothingKeptLeavesTheTextAsItIs) {
    const TGlobalSection none;
    EXPECT_TRUE(none.Empty());
    const std::string before = "[global]\r\ndifficult=3\r\n[save]\r\nsave1=1\r\n";
    TIniText ini(before);
    WriteGlobalSection(ini, none);
    EXPECT_EQ(ini.Content(), before);
}

TEST(GlobalSection, StoredKeysAreReplacedWhereTheyStandAndOthersStay) {
    TIniText ini("[settings]\r\nsavesize=1\r\n[Global]\r\nform_height=1\r\nlast=x\r\n"
                 "form_width=2\r\n[save]\r\nsave1=1\r\n");
    TGlobalSection global;
    global.Sizes = Everything().Sizes;
    WriteGlobalSection(ini, global);
    EXPECT_EQ(ini.Content(), "[settings]\r\nsavesize=1\r\n[Global]\r\nform_height=480\r\nlast=x\r\n"
                             "form_width=600\r\nsetform_width=150\r\nsetform_height=160\r\n"
                             "recform_width=400\r\nrecform_height=320\r\n[save]\r\nsave1=1\r\n");
}

} // namespace
