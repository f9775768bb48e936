// The consent report's form body, byte for byte: the consent server reads what every build
// sends (the desktop escapes through curl, the browser build through its own table).
#include <gtest/gtest.h>

#include "engine/HttpClient.h"

namespace {

TEST(HttpFormEncodingTest, FieldsAreEscapedAsTheConsentServerReadsThem) {
    const struct {
        engine::HttpClient::FormFields fields;
        const char* body;
    } cases[] = {
        {{{"p", "DELVO"}, {"did", ""}, {"cd", "12/24/2026"}, {"a", "1"}},
         "p=DELVO&did=&cd=12%2F24%2F2026&a=1"},
        {{{"unreserved", "AZaz09-._~"}}, "unreserved=AZaz09-._~"},
        {{{"space and plus", "a b+c"}}, "space%20and%20plus=a%20b%2Bc"},
        {{{"k&=", "v&=?#%"}}, "k%26%3D=v%26%3D%3F%23%25"},
        {{{"utf8", "M\xC3\xBCnchen \xD8\xB9"}}, "utf8=M%C3%BCnchen%20%D8%B9"},
        {{{"controls", std::string("\x01\x7f\n", 3)}}, "controls=%01%7F%0A"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::HttpClient::EncodeForm(c.fields), c.body);
    }
}

}  // namespace
