// Links handed to the system: only web pages with a host and mail links to one
// address; everything else is refused before the system is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Liens.h"

using namespace platform;

TEST(Liens, OnlyWebPagesAndMailToOneAddressAreHandedOver) {
    const std::pair<const char*, bool> cas[] = {
        {"https://www.zandrup.org/", true},
        {"http://zandrup.org/aide?x=1", true},
        {"mailto:support@zandrup.org", true},
        {"mailto:bugs@zandrup.org?subject=Bug%20report&body=Comments", true},
        {"", false},
        {"www.zandrup.org", false},
        {"https://", false},
        {"https://user:pass@zandrup.org/", false},
        {"https://zan drup.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://zandrup.org/", false},
        {"smb://serveur/partage", false},
        {"mailto:", false},
        {"mailto:@zandrup.org", false},
        {"mailto:support@", false},
        {"mailto:a@b.org,c@d.org", false},
        {"mailto:a@b@c.org", false},
        {"mailto:a@b.org\nBcc:c@d.org", false},
    };
    std::vector<std::string> ouverts;
    auto ancien = SetOuvreurLiens([&ouverts](const std::string& l) { ouverts.push_back(l); });
    std::vector<std::string> attendus;
    for (const auto& [lien, accepte] : cas) {
        EXPECT_EQ(LienAcceptable(lien), accepte) << lien;
        EXPECT_EQ(OuvrirLien(lien), accepte) << lien;
        if (accepte) attendus.push_back(lien);
    }
    EXPECT_EQ(ouverts, attendus);
    SetOuvreurLiens(ancien);
}
