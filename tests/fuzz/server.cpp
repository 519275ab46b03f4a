// A form as the server's endpoint takes it from anyone, and the save envelope that it makes of an upload.

#include <string>
#include <variant>

#include "codec.h"
#include "form.h"
#include "fuzz.h"
#include "saves.h"

using namespace dovrask;
using namespace dovrask::server;

namespace {

// Checksums are made and checked with this one salt throughout; a second value would make them
// disagree.
constexpr std::string_view kSalt = "SaltSaltSaltSaltSaltSaltSaltSalt";

// Writes the fields as a form's body, in their order: a=1 and b=2 give "a=1&b=2", and no fields
// give an empty text.
std::string Encoded(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + UrlEncoded(name) + "=" + UrlEncoded(value);
    return body;
}

/// The envelope read back as plainly as the game reads it: a header up to its first ">", a text up to its end mark.
std::vector<Save> ReadBack(std::string_view envelope) {
    std::vector<Save> saves;
    // An envelope without saves is this mark alone, not an empty text.
    if (envelope == "<NO_SAVE>") return saves;
    constexpr std::string_view kStart = "<##SAVE_", kEnd = "</##SAVE>";
    // Each round takes one block and moves past its end mark. The next block must start right
    // there, so stray bytes between blocks fail the check.
    for (size_t at = 0; at < envelope.size();) {
        Require(envelope.substr(at).starts_with(kStart), "each block of an envelope starts with its mark");
        // Each search starts where the last one ended. One that finds nothing gives npos, from
        // which the next finds nothing either, so checking the end covers all three.
        const size_t equals = envelope.find('=', at), header = envelope.find('>', equals),
                     end = envelope.find(kEnd, header);
        Require(end != envelope.npos, "each block of an envelope ends");
        Save& save = saves.emplace_back();
        save.name = envelope.substr(at + kStart.size(), equals - at - kStart.size());
        std::string_view rest = envelope.substr(equals + 1, header - equals - 1);
        const size_t blank = rest.find(' ');
        // Kept under an empty name, as CheckUpload puts the checksum in the properties that it
        // expects.
        save.properties.emplace_back("", rest.substr(0, blank));  // the checksum
        for (rest = blank == rest.npos ? "" : rest.substr(blank + 1); !rest.empty();) {
            const size_t next = rest.find(' ');
            const std::string_view piece = rest.substr(0, next), key = piece.substr(0, piece.find('='));
            // Without a "=" the key is the whole piece and the sizes are equal, which fails; "k="
            // passes with an empty value.
            Require(key.size() < piece.size(), "each property of a header has a value");
            save.properties.emplace_back(key, piece.substr(key.size() + 1));
            rest = next == rest.npos ? "" : rest.substr(next + 1);
        }
        save.text = envelope.substr(header + 1, end - header - 1);
        at = end + kEnd.size();
    }
    return saves;
}

void CheckUpload(const Form& form) {
    ReadChecksums(form);
    const auto upload = ReadUpload(form, kSalt);
    const auto* saves = std::get_if<std::vector<UploadedSave>>(&upload);
    // A refused upload is a proper answer, so there is nothing more to check.
    if (!saves) return;

    std::vector<Save> kept;
    for (const UploadedSave& sent : *saves) {
        Require(IsSaveName(sent.name), "an upload's save names are names");
        // A save sent without its text has nothing to go into the envelope, so it is not counted
        // among those expected back.
        if (!sent.text) continue;
        Require(SaveChecksum(*sent.text, kSalt) == sent.checksum, "an upload's texts match their checksums");
        CampaignProperties(*sent.text);
        kept.push_back({sent.name, *sent.text, sent.properties});
    }
    const std::vector<Save> read = ReadBack(Envelope(kept, kSalt));
    // Must come before the loop, which indexes both lists by the same number.
    Require(read.size() == kept.size(), "an envelope holds every save");
    for (size_t i = 0; i < kept.size(); ++i) {
        Require(read[i].name == kept[i].name && read[i].text == kept[i].text,
                "an envelope gives back each save's name and text byte for byte");
        Properties expected = {{"", SaveChecksum(kept[i].text, kSalt)}};
        expected.insert(expected.end(), kept[i].properties.begin(), kept[i].properties.end());
        Require(read[i].properties == expected, "an envelope gives back each save's checksum and properties");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = TextOf(data, size);
    CampaignProperties(text);
    ParseInteger(text);
    // The decoded bytes are compared and not the text, since more than one text may decode to the
    // same bytes.
    if (const std::optional<std::string> decoded = FromBase64(text))
        Require(FromBase64(ToBase64(*decoded)) == decoded, "Base64 reads what it writes");

    const std::optional<Form> form = Form::Parse(text);
    if (!form) return 0;
    const std::optional<Form> again = Form::Parse(Encoded(form->Fields()));
    Require(again && again->Fields() == form->Fields(), "a form reads back the same once written out again");
    CheckUpload(*form);

    // With each text's checksum made right, the upload goes on past the checksums to the texts and properties.
    auto fields = form->Fields();
    // Arbitrary bytes hardly ever carry a matching checksum. The 8 letters of "DataMD5_" are cut
    // off to find the text: "DataMD5_x" gets the checksum of "SaveData_x". A checksum without its
    // text is left alone.
    for (auto& [name, value] : fields) {
        if (!name.starts_with("DataMD5_")) continue;
        if (const std::string* sent = form->Find("SaveData_" + name.substr(8))) value = SaveChecksum(*sent, kSalt);
    }
    // The mended fields pass through the encoder and parser again, since CheckUpload takes a form.
    if (const std::optional<Form> mended = Form::Parse(Encoded(fields))) CheckUpload(*mended);
    return 0;
}
