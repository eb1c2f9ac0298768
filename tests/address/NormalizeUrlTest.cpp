/*
 * Checks NormalizeUrl against a fixed table of addresses under all four combinations of its two
 * flags: cutting directories and keeping only the domain. Each row stores the expected result for
 * three combinations; with both flags off the input must come back unchanged. Every result is also
 * normalised a second time and must not change. The rows cover schemes, ports, queries,
 * backslashes, doubled separators, empty input, non-ASCII hosts, letter case and characters that
 * only look like separators.
 */
#include "address/NormalizeUrl.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace duzadiz {
namespace {

// One address and its expected result under each flag setting other than both off. All fields are
// views of string literals in the constant table.
struct Row {
    std::u16string_view input;
    std::u16string_view cutOnly;
    std::u16string_view domainOnly;
    // The row for "site.example/x//y" shows that order matters: domain-only finds "y" after the
    // double slash, but with both flags the directories are cut first, leaving "site.example".
    std::u16string_view both;
};

// The reference examples: a password depends on every character of these results.
constexpr Row kExamples[] = {
    {u"scheme://site.example/dir/page.html", u"scheme://site.example", u"site.example",
     u"site.example"},
    {u"scheme://shop.site.example/a/b/", u"scheme://shop.site.example", u"shop.site.example",
     u"shop.site.example"},
    {u"scheme://site.example", u"scheme://site.example", u"site.example", u"site.example"},
    {u"site.example/dir/sub", u"site.example", u"site.example", u"site.example"},
    {u"site.example", u"site.example", u"site.example", u"site.example"},
    {u"intranet/dir", u"intranet/dir", u"intranet", u"intranet"},
    {u"scheme://intranet/dir/page.html", u"scheme://intranet/dir/page.html", u"intranet",
     u"intranet"},
    {u"scheme://intranet/a.b/c", u"scheme://intranet/a.b", u"intranet", u"intranet"},
    {u"scheme://shop.site.example:8080/x", u"scheme://shop.site.example:8080",
     u"shop.site.example:8080", u"shop.site.example:8080"},
    {u"scheme://site.example?q=a/b", u"scheme://site.example?q=a", u"site.example?q=a",
     u"site.example?q=a"},
    {u"scheme:\\\\site.example\\dir", u"scheme:\\\\site.example", u"site.example", u"site.example"},
    {u"scheme:/\\site.example/dir", u"scheme:/\\site.example", u"scheme:", u"scheme:"},
    {u"//site.example/x", u"//site.example", u"site.example", u"site.example"},
    {u"a//b//c", u"a//b//c", u"b", u"b"},
    {u"site.example/x//y", u"site.example", u"y", u"site.example"},
    {u"\\\\server\\share\\dir", u"\\\\server\\share\\dir", u"server", u"server"},
    {u"C:\\dir\\file.txt", u"C:\\dir\\file.txt", u"C:", u"C:"},
    {u"scheme://", u"scheme://", u"", u""},
    {u"scheme:/", u"scheme:/", u"scheme:", u"scheme:"},
    {u"scheme:///x", u"scheme:///x", u"", u""},
    {u"/dir", u"/dir", u"", u""},
    {u"./x", u".", u".", u"."},
    {u"x./", u"x.", u"x.", u"x."},
    {u"scheme://site.example.", u"scheme://site.example.", u"site.example.", u"site.example."},
    {u"scheme://пример.example/путь", u"scheme://пример.example", u"пример.example",
     u"пример.example"},
    {u"", u"", u"", u""},
    // Only the first double separator is removed, even when another follows close behind.
    {u"a//bc\\\\d", u"a//bc\\\\d", u"bc", u"bc"},
    // Letter case passes through untouched.
    {u"SCHEME://SITE.EXAMPLE/DIR", u"SCHEME://SITE.EXAMPLE", u"SITE.EXAMPLE", u"SITE.EXAMPLE"},
    // Look-alikes (full-width solidus, division slash) are ordinary characters, and so are
    // code units whose low byte is "." (U+012E), "/" (U+012F) or "\" (U+015C).
    {u"scheme:\uFF0F\uFF0Fsite.example\u2215dir", u"scheme:\uFF0F\uFF0Fsite.example\u2215dir",
     u"scheme:\uFF0F\uFF0Fsite.example\u2215dir", u"scheme:\uFF0F\uFF0Fsite.example\u2215dir"},
    {u"a\u012Eb/c", u"a\u012Eb/c", u"a\u012Eb", u"a\u012Eb"},
    {u"a\u012F\u012Fb/c", u"a\u012F\u012Fb/c", u"a\u012F\u012Fb", u"a\u012F\u012Fb"},
    {u"x.y\u015Cz", u"x.y\u015Cz", u"x.y\u015Cz", u"x.y\u015Cz"},
};

// Any change to these outputs changes the passwords derived from them, so each row must match
// character for character.
TEST(NormalizeUrl, ExamplesUnderEveryOptionSetting) {
    for (const Row& row : kExamples) {
        // Prints the input as UTF-16 text, so a failure names its row.
        SCOPED_TRACE(::testing::PrintToString(std::u16string(row.input)));
        // The four flag pairs for this row, with the input itself as the expected result when both
        // flags are off.
        const struct {
            bool cut;
            bool domain;
            std::u16string_view expected;
        } settings[] = {
            {false, false, row.input},
            {true, false, row.cutOnly},
            {false, true, row.domainOnly},
            {true, true, row.both},
        };
        for (const auto& s : settings) {
            SCOPED_TRACE(::testing::Message() << "cut=" << s.cut << " domain=" << s.domain);
            // The second argument is the cut flag and the third is the domain flag, matching the
            // order of the fields.
            const std::u16string out = NormalizeUrl(row.input, s.cut, s.domain);
            EXPECT_EQ(out, s.expected);
            // The window writes the result back and normalises it once more.
            EXPECT_EQ(NormalizeUrl(out, s.cut, s.domain), out);
        }
    }
}

} // namespace
} // namespace duzadiz
