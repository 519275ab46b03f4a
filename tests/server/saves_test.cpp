#include <thread>

#include <openssl/ssl.h>

#include "cloud/cloud_save_utils.h"
#include "server/server_process.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

constexpr std::string_view kMail = "tester@dovrask.test", kPassword = "tester";
// A campaign text as the editor writes it, and the properties that the game sends with it.
constexpr std::string_view kCampaign =
    "5|3|EN#EN#Night over the Ruhr|1|2|1|EN#EN#Searchlights;2;1;777;1;6;1;1;4;3;1;1;Gf__BF109_G6;0;1;1";

struct Upload {
    std::string name, text;
    bool withText = true;
    std::vector<std::pair<std::string, std::string>> properties;
};

struct SavesTest : ServerTest {
    std::string Store(const std::vector<Upload>& saves) {
        HttpFields fields;
        for (const Upload& save : saves) {
            fields.emplace_back("DataMD5_" + save.name, server.Checksum(save.text));
            if (!save.withText) continue;
            fields.emplace_back("SaveData_" + save.name, save.text);
            for (size_t i = 0; i < save.properties.size(); ++i) {
                const std::string prefix = "SaveData_" + save.name + "_prop_" + std::to_string(i);
                fields.emplace_back(prefix + "_name", save.properties[i].first);
                fields.emplace_back(prefix + "_value", save.properties[i].second);
            }
        }
        return server.PostAs("StoreGameSaveV2", kMail, kPassword, fields);
    }
    std::vector<EnvelopeSave> Load() { return ReadEnvelope(server.PostAs("LoadGameSaveV2", kMail, kPassword)); }

    static std::vector<std::pair<std::string, std::string>> CampaignProperties() {
        return {{"active", "1"},
                {"title", ToBase64("EN#EN#Night over the Ruhr")},
                {"author_difficulty", "2"},
                {"missions", "1"},
                {"nation", "3"}};
    }

    ServerProcess server;
};

TEST_P(SavesTest, TextsComeBackByteForByteAndCampaignsWithTheirStatistics) {
    // Line breaks, markup, "=", tabs, German and a NUL all travel unchanged.
    const std::string career = std::string("career=1\r\n<tag>\t\"Jäger\" > 3 & 4\n") + '\0' + "end";
    ASSERT_EQ(Store({{"gameplay", career}, {"Custom_5", std::string(kCampaign), true, CampaignProperties()}}),
              "<SAVE_OK>");
    const std::vector<EnvelopeSave> saves = Load();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].name, "gameplay");
    EXPECT_EQ(saves[0].text, career);
    EXPECT_EQ(saves[0].checksum, server.Checksum(career));
    EXPECT_TRUE(saves[0].properties.empty());

    EXPECT_EQ(saves[1].text, kCampaign);
    EXPECT_EQ(saves[1].Property("title"), ToBase64("EN#EN#Night over the Ruhr"));
    for (const char* statistic :
         {"difficulty_avrg", "difficulty_cnt", "rating_avrg", "rating_cnt", "totalgames2_cnt", "totalgames_cnt"}) {
        EXPECT_NE(saves[1].Property(statistic), "") << statistic;
    }
    EXPECT_EQ(saves[1].Property("rating_avrg"), "0.00");
}

TEST_P(SavesTest, AChecksumAloneKeepsTheTextAndAnUnlistedSaveIsDeleted) {
    ASSERT_EQ(Store({{"gameplay", "first career"},
                     {"Custom_5", std::string(kCampaign), true, CampaignProperties()},
                     {"Custom_6", "gone soon"}}),
              "<SAVE_OK>");
    ASSERT_EQ(Store({{"gameplay", "second career"}, {"custom_5", std::string(kCampaign), false}}), "<SAVE_OK>");
    const std::vector<EnvelopeSave> saves = Load();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].text, "second career");
    EXPECT_EQ(saves[1].name, "Custom_5");
    EXPECT_EQ(saves[1].text, kCampaign);
    EXPECT_EQ(saves[1].Property("missions"), "1");

    // A name that differs in case alone is the same save.
    ASSERT_EQ(Store({{"GamePlay", "third career"}, {"Custom_5", std::string(kCampaign), false}}), "<SAVE_OK>");
    EXPECT_THAT(Load().front().name, "GamePlay");
    EXPECT_EQ(Load().size(), 2u);
}

TEST_P(SavesTest, TheLoginLeavesOutOnlyTextsWhoseChecksumTheGameSent) {
    ASSERT_EQ(Store({{"gameplay", "career"}, {"Custom_1", "one"}}), "<SAVE_OK>");
    const std::string reply = server.PostAs(
        "LoginV2", kMail, kPassword,
        {{"DataMD5_GAMEPLAY", server.Checksum("career")}, {"DataMD5_Custom_1", server.Checksum("another")}});
    const std::vector<EnvelopeSave> saves = ReadEnvelope(reply);
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].text, "");
    EXPECT_EQ(saves[0].checksum, server.Checksum("career"));
    EXPECT_EQ(saves[1].text, "one");
}

TEST_P(SavesTest, ARefusedUploadWritesNothing) {
    ASSERT_EQ(Store({{"gameplay", "kept"}}), "<SAVE_OK>");
    const auto refusal = [&](const HttpFields& fields) {
        const auto error = CloudSave_Utils::ParseErrorCode(server.PostAs("StoreGameSaveV2", kMail, kPassword, fields));
        return error ? error->errorText : "accepted";
    };
    const std::string sum = server.Checksum("new");
    EXPECT_EQ(refusal({{"DataMD5_gameplay", sum}, {"SaveData_gameplay", "not new"}}), "tCloudErrorChecksum");
    EXPECT_EQ(refusal({{"DataMD5_gameplay", sum}}), "tCloudErrorChecksum");  // we hold another text
    const std::vector<HttpFields> malformed = {
        {{"DataMD5_gameplay", sum},
         {"SaveData_gameplay", "new"},
         {"SaveData_gameplay_prop_0_name", "a"},
         {"SaveData_gameplay_prop_0_value", "two words"}},
        {{"DataMD5_gameplay", sum}, {"SaveData_gameplay", "new"}, {"SaveData_gameplay_prop_0_name", "a"}},
        {{"DataMD5_gameplay", sum}, {"SaveData_gameplay", "new"}, {"SaveData_other", "stray"}},
        {{"DataMD5_gameplay", sum}, {"SaveData_gameplay", "new"}, {"DataMD5_GamePlay", sum}},
        {{"DataMD5_game=play", sum}, {"SaveData_game=play", "new"}},
        {{"DataMD5_gameplay", server.Checksum("a</##SAVE>b")}, {"SaveData_gameplay", "a</##SAVE>b"}},
    };
    for (const HttpFields& fields : malformed) EXPECT_EQ(refusal(fields), "tCloudErrorBadRequest") << fields[2].first;

    const std::vector<EnvelopeSave> saves = Load();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].text, "kept");
}

TEST_P(SavesTest, AWholeCareerOfFourMebibytesRoundTrips) {
    std::vector<Upload> saves = {{"gameplay", ""}};
    for (int i = 0; saves[0].text.size() < (4u << 20); ++i)
        saves[0].text += fmt::format("mission{}=kills:{};planes:{};gold:{}|\n", i, i % 17, i % 5, i * 7);
    for (int id = 1; id <= 12; ++id)
        saves.push_back({fmt::format("Custom_{}", id), std::string(kCampaign), true, CampaignProperties()});
    ASSERT_EQ(Store(saves), "<SAVE_OK>");
    const std::vector<EnvelopeSave> loaded = Load();
    ASSERT_EQ(loaded.size(), saves.size());
    EXPECT_TRUE(loaded[0].text == saves[0].text);
    EXPECT_EQ(loaded[12].name, "Custom_12");

    // Sent with checksums alone, the same set costs almost nothing and changes nothing.
    for (Upload& save : saves) save.withText = false;
    ASSERT_EQ(Store(saves), "<SAVE_OK>");
    EXPECT_TRUE(Load()[0].text == saves[0].text);
}

TEST_P(SavesTest, AFormOverTheLimitsIsRefusedWithItsKeyAndChangesNothing) {
    ASSERT_EQ(Store({{"gameplay", "kept"}}), "<SAVE_OK>");
    const std::string huge(25 << 20, 'x'), campaign(10 << 20, '1');
    // Many fields, each of which the reader of an upload looks up others for.
    HttpFields many;
    for (int i = 0; i < 100000; ++i) many.emplace_back(fmt::format("DataMD5_S{}", i), server.Checksum(""));
    const std::vector<std::pair<HttpFields, std::string>> tooLarge = {
        {{{"DataMD5_gameplay", server.Checksum(huge)}, {"SaveData_gameplay", huge}}, "<ERROR=tCloudErrorTooLarge>"},
        {many, "<ERROR=tCloudErrorTooLarge>"},
        {{{"DataMD5_gameplay", server.Checksum("kept")},
          {"DataMD5_Custom_1", server.Checksum(campaign)},
          {"SaveData_Custom_1", campaign}},
         "<ERROR=tCloudErrorTooLarge#Custom_1>"},
    };
    for (const auto& [fields, refusal] : tooLarge) {
        const auto sent = std::chrono::steady_clock::now();
        EXPECT_EQ(server.PostAs("StoreGameSaveV2", kMail, kPassword, fields), refusal);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5)) << refusal;
    }
    const std::vector<EnvelopeSave> saves = Load();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].text, "kept");
}

/// Sends the start of a request over TLS and hangs up before the rest.
void SendHalf(const std::string& url, const std::string& request) {
    const std::string host = url.substr(std::string_view("https://").size());
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    BIO* connection = BIO_new_ssl_connect(context);
    BIO_set_conn_hostname(connection, host.c_str());
    ASSERT_EQ(BIO_do_connect(connection), 1);
    BIO_write(connection, request.data(), static_cast<int>(request.size()));
    BIO_flush(connection);
    BIO_free_all(connection);
    SSL_CTX_free(context);
}

TEST_P(SavesTest, AnUploadCutShortChangesNothing) {
    ASSERT_EQ(Store({{"gameplay", "whole"}}), "<SAVE_OK>");
    const std::string form = fmt::format(
        "Action=StoreGameSaveV2&Hash={}&GameName=Dovrask&GameVersion=1&SID=&Mail={}"
        "&Password={}&DataMD5_gameplay={}&SaveData_gameplay=half",
        ServerProcess::kAccessKey, kMail, Credential(kPassword), server.Checksum("half"));
    SendHalf(server.Url(""), fmt::format("POST /Game/Server.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                         "application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
                                         form.size() + 100, form));
    for (int wait = 0; wait < 100 && server.Log().find("status=400") == std::string::npos; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_THAT(server.Log(), HasSubstr("- account=0 status=400"));
    ASSERT_EQ(Load().size(), 1u);
    EXPECT_EQ(Load()[0].text, "whole");
}

TEST_P(SavesTest, AnAcknowledgedUploadOutlivesAKilledServer) {
    ASSERT_EQ(Store({{"gameplay", "flown and saved"}}), "<SAVE_OK>");
    server.Kill();
    const ServerProcess again({}, server.Data());
    const std::vector<EnvelopeSave> saves = ReadEnvelope(again.PostAs("LoadGameSaveV2", kMail, kPassword));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].text, "flown and saved");
}

INSTANTIATE_TEST_SUITE_P(Stores, SavesTest, EveryStore(), StoreName);

}  // namespace
}  // namespace dovrask
