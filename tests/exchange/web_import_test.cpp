// The host name that becomes the author of a recipe whose page names none.
#include <gtest/gtest.h>

#include "exchange/WebImport.h"

namespace zestovar::exchange {
namespace {

TEST(WebImport, TheHostOfTheFinalAddressNamesARecipeWithoutAuthor) {
  const std::pair<const char*, const char*> hosts[] = {
      {"https://www.Rezepte.example/kuchen?x=1", "www.rezepte.example"},
      {"http://koch:geheim@rezepte.example:8080/a", "rezepte.example"},
      {"https://[::1]:8443/x", "::1"},
      {"http://127.0.0.1#oben", "127.0.0.1"},
      {"rezepte.example/ohne-schema", ""},
  };
  for (const auto& [address, host] : hosts) EXPECT_EQ(hostOf(address), host) << address;

  std::vector<ForeignRecipe> recipes(2);
  recipes[0].author = "Quenna";
  recipes[1].author = "  ";
  nameSiteAsAuthor(recipes,
                   "https://k\xc3\xbc"
                   "che.example/r");
  EXPECT_EQ(recipes[0].author, "Quenna");
  EXPECT_EQ(recipes[1].author,
            "k\xfc"
            "che.example");
}

}  // namespace
}  // namespace zestovar::exchange
