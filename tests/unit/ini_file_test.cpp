#include <gtest/gtest.h>

#include "restore/ini_file.h"

using ost::restore::IniFile;

namespace {

TEST(IniFile, NewFileBeginsWithItsSectionAndSectionsFollowWithoutBlankLines) {
    IniFile ini;
    ini.write("AllUsers", "a_Value", "1");
    ini.write("AllUsers", "b_Value", "0");
    ini.write("CurrentUser", "a_Value", "-1");
    EXPECT_EQ(ini.bytes(), "[AllUsers]\r\na_Value=1\r\nb_Value=0\r\n[CurrentUser]\r\na_Value=-1\r\n");
}

TEST(IniFile, RewritesInPlaceAndKeepsEveryOtherLine) {
    const std::string before =
        "; made by hand\n"
        "[other]\r\n"
        "a_Value=7\r\n"
        "[allusers]\r\n"
        "  A_VALUE = 1  \r\n"
        "comment line\r\n"
        "\r\n"
        "[CurrentUser]\r\n"
        "x=1";  // no line end
    IniFile ini;
    ini.parse(before);
    EXPECT_EQ(ini.bytes(), before);
    ini.write("AllUsers", "a_Value", "1");  // same value: the line stays as it is
    EXPECT_FALSE(ini.modified());
    ini.write("AllUsers", "a_value", "0");  // the file's spelling of the name stays
    ini.write("AllUsers", "b_Value", "5");  // after the last non-blank line of the section
    ini.write("CurrentUser", "y", "2");
    ini.write("Third", "z", "3");
    EXPECT_EQ(ini.bytes(),
              "; made by hand\n"
              "[other]\r\n"
              "a_Value=7\r\n"
              "[allusers]\r\n"
              "A_VALUE=0\r\n"
              "comment line\r\n"
              "b_Value=5\r\n"
              "\r\n"
              "[CurrentUser]\r\n"
              "x=1\r\n"
              "y=2\r\n"
              "[Third]\r\n"
              "z=3\r\n");
}

TEST(IniFile, ReadsAsTheProfileRoutinesDo) {
    IniFile ini;
    ini.parse("k=9\r\n[S]\r\nhex=0x1F\r\nHEX2 = 0X10\r\ndollar=$10\r\nneg=-3\r\njunk=12a\r\nempty=\r\nq=\"42\"\r\nk=1\r\nk=2\r\n[s]\r\nlate=1\r\n[E]\r\nnokey\r\n");
    struct Case {
        const char* key;
        int32_t want;
    };
    for (const Case& c : {Case{"hex", 31}, Case{"hex2", 16}, Case{"dollar", 16}, Case{"neg", -3}, Case{"junk", -99},
                          Case{"empty", -99}, Case{"q", 42}, Case{"k", 1}, Case{"missing", -99}, Case{"late", -99}})
        EXPECT_EQ(ini.readInteger("S", c.key, -99), c.want) << c.key;
    EXPECT_FALSE(ini.read("", "k"));  // lines before the first section are never read
    EXPECT_TRUE(ini.sectionExists("s"));
    EXPECT_FALSE(ini.sectionExists("E"));  // no key line
    EXPECT_FALSE(ini.sectionExists("none"));
}

TEST(IniFile, TextGoesThroughTheCodePageAndForeignBytesStay) {
    IniFile ini;  // Latin-1 stands for the ANSI code page here
    ini.parse("[S]\r\nraw=\x81\xFE\r\n");
    ini.write("S", "name", "Caf\xC3\xA9 \xE2\x82\xAC");  // "Café €": é maps, € does not
    EXPECT_EQ(ini.bytes(), "[S]\r\nraw=\x81\xFE\r\nname=Caf\xE9 ?\r\n");
    EXPECT_EQ(*ini.read("S", "name"), "Caf\xC3\xA9 ?");
    // A file that begins with the UTF-8 mark is written in UTF-8.
    IniFile utf8;
    utf8.parse("\xEF\xBB\xBF[S]\r\n");
    utf8.write("S", "name", "\xE2\x82\xAC");
    EXPECT_EQ(utf8.bytes(), "\xEF\xBB\xBF[S]\r\nname=\xE2\x82\xAC\r\n");
}

}  // namespace
