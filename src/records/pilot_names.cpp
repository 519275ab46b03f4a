/*
 * Turns a pilot's seed into a first and a family name. The seed is cut into its thousands and its
 * last three digits, each part is wrapped round the length of a list, and the two entries it lands
 * on are joined by a space. The lists are those of the nation in play. Nothing is drawn at random
 * or remembered here, so a seed keeps its name only while the nation, the lists and the arithmetic
 * stay as they are.
 */
#include <fmt/format.h>

#include "records/pilot.h"
#include "records/player.h"

namespace dovrask {
namespace {

// A seed picks by position, so a name that is added, removed or respelt renames the pilots of every saved career.

constexpr std::string_view kNameEN[] = {"John",    "Warren", "Tom",     "Olaf",    "Adam",    "Chuck",  "Malcolm",
                                        "Malone",  "Manley", "Manny",   "Manuel",  "Marcus",  "Marlon", "Marlowe",
                                        "Marshal", "Pace",   "Patton",  "Perce",   "Perry",   "Pete",   "Palmer",
                                        "Patrick", "Paul",   "Barnaby", "Baxter",  "Bert",    "Brad",   "Bernard",
                                        "Buck",    "Byron",  "Wade",    "Wilburn", "Wonston", "Wilbur", "Woody"};
constexpr std::string_view kFamilyEN[] = {"Smith",    "Abbe",   "Afton",  "Barnes",   "Barnell", "Brown",  "Jones",
                                          "Williams", "Taylor", "Davies", "Wilson",   "Evans",   "Thomas", "Johnson",
                                          "Roberts",  "Walker", "Wright", "Thompson", "Robinson"};

// Hans, Karl and Walter stand here twice, so they come up about twice as often as the others.
// Dropping the doubles would shorten the list from 24 to 21 and so change what the wrapping picks.
constexpr std::string_view kNameGER[] = {"Ernst",  "Friedrich", "Hans",   "Heinrich", "Hermann", "Karl",
                                         "Otto",   "Paul",      "Walter", "Wilhelm",  "Gerhard", "Günter",
                                         "Hans",   "Heinz",     "Helmut", "Herbert",  "Karl",    "Kurt",
                                         "Walter", "Werner",    "Jörg",   "Jürgen",   "Klaus",   "Uwe"};
constexpr std::string_view kFamilyGER[] = {"Kloss",   "Müller",  "Schmidt", "Schneider", "Fischer", "Weber",
                                           "Alsdorf", "Beck",    "Beckert", "Beike",     "Behr",    "Dietze",
                                           "Dimmig",  "Eggeman", "Eicke",   "Eisenberg", "Franz",   "Fenrich",
                                           "Floss",   "Franke",  "Geist",   "Gerstman",  "Haisler", "Hemker"};

// The length matters as much as the order. With these 23 names the thousands 40 wrap to 17,
// Nikita; with a 24th at the end they would wrap to 16, Mikhail.
constexpr std::string_view kNameRUS[] = {"Alexander", "Anton",    "Oleg",   "Boris",   "Adam",    "Vasily",
                                         "Vlad",      "Vladimir", "Vitaly", "Grigory", "Dmitry",  "Yegor",
                                         "Ivan",      "Ilia",     "Kiril",  "Lev",     "Mikhail", "Nikita",
                                         "Nikolay",   "Pavel",    "Sergei", "Timur",   "Yury"};
// With ten entries the last digit of the seed alone picks the family name: 40021 ends in 1 and
// gives Sakashvili.
constexpr std::string_view kFamilyRUS[] = {"Oniegin", "Sakashvili", "Kuznetsov", "Popov",   "Vasiliev",
                                           "Petrov",  "Sokolov",    "Mikhailov", "Danilow", "Ivanov"};

constexpr std::string_view kNameUS[] = {
    "Albert", "Arthur", "Bill",    "Bruce",  "Charles", "Chuck",   "Dominic", "Don",     "Donald", "George",
    "Gordon", "Harry",  "Henry",   "Jack",   "James",   "John",    "Lee",     "Leonard", "Noah",   "Paul",
    "Pierce", "Ralph",  "Richard", "Robert", "Sidney",  "Stanley", "Thomas",  "Trevor",  "Walter", "Peter"};
constexpr std::string_view kFamilyUS[] = {"Smith",  "Anderson", "Garrison", "Green",   "Cooper", "Johnson", "Kearby",
                                          "Chase",  "Drew",     "Kepford",  "Gunn",    "Bell",   "Taylor",  "Tills",
                                          "Marks",  "Holt",     "Gray",     "Cleland", "Jones",  "Hawkins", "Reid",
                                          "Powers", "Wolf",     "Roberts",  "Walker",  "Wright", "Stone",   "Brown",
                                          "Franko", "Denton",   "Collins",  "Evans",   "Turner", "Ellison"};

constexpr std::string_view kNameJAP[] = {
    "Goro",      "Hideo",   "Hiroshi",  "Hohei",  "Jiro",    "Katsumi", "Kenichi",  "Kenji",     "Koji",  "Matsumi",
    "Saburo",    "Sadaaki", "Satoru",   "Shigeo", "Sumi",    "Susumu",  "Takahide", "Tameyoshi", "Tomio", "Tomita",
    "Yoshijiro", "Yoshio",  "Akiyoshi", "Koichi", "Takeshi", "Haruto",  "Hinata",   "Kaito",     "Sora",  "Touma"};
constexpr std::string_view kFamilyJAP[] = {"Abe",       "Asai",      "Endo",    "Fukuyama",  "Fukumoto",  "Hanada",
                                           "Hirose",    "Ito",       "Iwamoto", "Kobayashi", "Koga",      "Matsunaga",
                                           "Miyabe",    "Nakano",    "Ono",     "Shimizu",   "Takahashi", "Yamamoto",
                                           "Yoshimura", "Yamaguchi", "Ogata",   "Nakamura"};

// The sizes are unsigned, so the remainders are too, and the index stays inside the list even for
// a negative seed. A list must not be empty, as its size is the divisor. Seeds below 1000 all take
// the first entry of the first names.
std::string Compose(int seed, std::span<const std::string_view> names, std::span<const std::string_view> families) {
    // Seed 40021 with the English lists: 40 % 35 is 5, Chuck, and 21 % 19 is 2, Afton.
    return fmt::format("{} {}", names[seed / 1000 % names.size()], families[seed % 1000 % families.size()]);
}

}  // namespace

// The nation is read at the time of the call, so one seed has a different name under another
// nation: 40021 is Chuck Afton by default and Karl Gerstman for `ger`.
std::string PilotNames::GetName(int nameID) {
    switch (Player::nation) {
        case eNation::us: return Compose(nameID, kNameUS, kFamilyUS);
        case eNation::rus: return Compose(nameID, kNameRUS, kFamilyRUS);
        case eNation::ger: return Compose(nameID, kNameGER, kFamilyGER);
        case eNation::jap: return Compose(nameID, kNameJAP, kFamilyJAP);
        // Takes in `en` and also `num`, the value while no nation is chosen, so there is a name in
        // that state too.
        default: return Compose(nameID, kNameEN, kFamilyEN);
    }
}

}  // namespace dovrask
