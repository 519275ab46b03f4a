/*
 * Queues radio lines and speaks them one at a time. The static calls build an entry from folder
 * and name, create the radio if there is none, and append to a shared queue. Update waits for the
 * playing clip to end, then takes the next entry and has Speak choose a version, a voice set and a
 * subtitle. Place and FitPlate then fit the subtitle and its plate around any window below.
 */
#include "flight/sound/radio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/sortie.h"
#include "foundation/language/trl.h"
#include "foundation/settings/mui_data.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr float kRepeatDelay = 3;  // seconds
constexpr std::string_view kDefaultVoices = "EN";
// Indexed by the value of eNation, so the order must match that enum. GetRadioDir also compares
// these with the language code.
constexpr std::array<std::string_view, 6> kNationalVoices{"US", "EN", "RU", "DE", "JP", "UK"};
constexpr std::string_view kReportsFolder = "Destroyed/";

// The entry "Misc/roger" with voices "EN" and version 1 gives "RADIO/EN/Misc/roger_01".
std::string ClipPath(std::string_view voices, std::string_view entry, int version) {
    return fmt::format("RADIO/{}/{}_{:02}", voices, entry, version);
}

// Versions must be numbered from 1 without gaps: with 01, 02 and 04 the count is 2.
int CountVersions(std::string_view voices, std::string_view entry) {
    int count = 0;
    while (AudioClip::Find(ClipPath(voices, entry, count + 1))) ++count;
    return count;
}

}  // namespace

void Radio::Forget() {
    radioList.clear();
    dir.clear();
    lastPlayTimes.clear();
}

void Radio::Describe(TypeBuilder<Radio>& type) {
    type.Field("subtitles", &Radio::subtitles).Field("plate", &Radio::plate);
}

void Radio::Message(eRadio line) {
    Queue("Misc/", NameOf(line), line);
}
void Radio::MessageD(eRadio line) {
    // Every report is timed under targetDestroyed, so a different kill within 3 seconds is dropped
    // as well.
    Queue(kReportsFolder, NameOf(line), eRadio::targetDestroyed);
}
void Radio::MessageO(eRadio line) {
    Queue("OrdersIntro/", NameOf(line), eRadio::none);
}
void Radio::MessageT(std::string_view name) {
    Queue("Tutorial/", name, eRadio::none);
}
void Radio::MessageI(std::string_view name) {
    Queue("Intro/", name, eRadio::none);
}

void Radio::MessageIfFree(eRadio line) {
    // Only waiting lines count. The one being spoken has already left the queue, so this line can
    // still follow it.
    if (radioList.empty()) Message(line);
}

void Radio::Queue(std::string_view folder, std::string_view name, eRadio delayType) {
    // The folder stays set after the call, so that a later PlayFile adds a clip from the same one.
    dir = folder;
    PlayFile(name, delayType);
}

void Radio::PlayFile(std::string_view name, eRadio delayType) {
    // Must come before the line is queued, because WhenCreated empties the queue.
    if (!instance) Init();
    if (delayType != eRadio::none) {
        const auto last = lastPlayTimes.find(delayType);
        // A dropped line does not renew the delay: after one at 10 seconds, a repeat at 12 is
        // dropped and one at 13 passes.
        if (last != lastPlayTimes.end() && Time::Now() < last->second + kRepeatDelay) return;
        lastPlayTimes[delayType] = Time::Now();
    }
    std::string entry = dir + std::string(name);
    // An entry already waiting is not queued twice.
    if (std::ranges::count(radioList, entry) == 0) radioList.push_back(std::move(entry));
}

void Radio::Stop() {
    if (!instance) return;
    instance->audios->Stop();
    radioList.clear();
}

std::string_view Radio::GetRadioDir() {
    const auto nation = static_cast<size_t>(Sortie::nation());
    // A nation outside the table falls through to the voices of the current language, and then to
    // the default.
    if (MUI_data::Get(eCheck::useNationalVoices) && nation < kNationalVoices.size()) return kNationalVoices[nation];
    for (const std::string_view voices : kNationalVoices) {
        if (EqualsIgnoringCase(voices, Trl::GetCurrentLanguageCode())) return voices;
    }
    return kDefaultVoices;
}

void Radio::Init() {
    Templates::Place(Sortie::on ? "_PARAMETERS/RadioMission" : "_PARAMETERS/RadioBase");
}

void Radio::WhenCreated() {
    if (instance) instance->object().Destroy();
    // Both instance and audios must be set before Stop below, which does nothing without the one
    // and uses the other.
    instance = this;
    audios = object().Get<AudioSource>();
    home = transform().LocalPosition();
    object().SetName("____RADIO____");
    Stop();
}

void Radio::Update() {
    if (audios->IsPlaying()) return;
    SetSubtitle("");
    if (radioList.empty()) return;
    const std::string entry = std::move(radioList.front());
    radioList.pop_front();
    Speak(entry);
}

int Radio::GetMaxVersion(const std::string& entry) {
    static StringMap<int> counts;
    // Counting looks clips up one by one, so the result is kept by entry. A zero is kept too,
    // after the default voices have been tried.
    const auto [count, isNew] = counts.try_emplace(entry);
    if (isNew) count->second = CountVersions(GetRadioDir(), entry);
    if (isNew && count->second == 0) count->second = CountVersions(kDefaultVoices, entry);
    return count->second;
}

void Radio::Speak(const std::string& entry) {
    const int version = Random::Between(1, GetMaxVersion(entry));
    const std::string path = ClipPath(GetRadioDir(), entry, version);
    audios->clip = AudioClip::Find(path);
    // The default voices are tried with the same version number, so the subtitle key below fits
    // either clip.
    if (!audios->clip) audios->clip = AudioClip::Find(ClipPath(kDefaultVoices, entry, version));
    audios->volume = MUI_data::GetFloat(eSlider::volumeInterface);
    audios->Play();
    if (!audios->clip) Log::Write(Sortie::on ? eLogLevel::error : eLogLevel::info, "ClipNotFound  " + path);

    // A line without a clip shows its words even when subtitles are off in the settings, but not
    // after the first report of a kill has cleared showSubtitles.
    if (!showSubtitles || (audios->clip && !MUI_data::Get(eCheck::showSubtitles))) return;
    // Once the shooting has begun there is no time to read.
    showSubtitles = !entry.starts_with(kReportsFolder);
    // Only the last part of the path counts, so all voice sets share a text:
    // "RADIO/EN/Misc/roger_01" looks up "t_roger_01".
    const std::string key = fmt::format("t_{}", Split(path, '/').back());
    if (showSubtitles && Trl::Has(key)) SetSubtitle(Trl::Get(key));
}

void Radio::SetSubtitle(std::string_view words) const {
    if (subtitles.size() < 2 || subtitles[0]->text == words) return;
    SetText(subtitles[0], std::string(words));
    subtitles[1]->text = subtitles[0]->text;
    Place();
}

void Radio::KeepClearOf(std::optional<float> windowTop) {
    // Kept even when there is no radio yet, so that one made later places its subtitle by it.
    windowBelow = windowTop;
    if (instance) instance->Place();
}

void Radio::Place() const {
    // Going home first lets the subtitle sink again when the window has dropped or closed. The
    // window's top is in world units, so the comparison waits until this local position is set.
    transform().SetLocalPosition(home);
    // The line stands on the radio's origin, and its plate reaches a little below.
    constexpr float kGap = 0.1f;
    // With the window's top at 2, a line at 1.5 moves up to 2.1.
    if (const Vec3 at = transform().Position(); windowBelow && at.y < *windowBelow + kGap)
        transform().SetPosition({at.x, *windowBelow + kGap, at.z});
    FitPlate();
}

void Radio::FitPlate() const {
    if (!plate) return;
    // An empty line hides the plate, and the measuring below is skipped.
    plate->SetActive(!subtitles[0]->text.empty());
    if (!plate->IsActiveSelf()) return;
    constexpr Vec2 kMargin{0.6f, 0.2f};
    const Bounds words = subtitles[0]->WorldBounds();
    const Vec2 scale(transform().Scale());
    // The bounds are in world units but the scale is local, hence the division: words 3 wide under
    // a radio scaled by 2 need (3 + 0.6) / 2 = 1.8.
    plate->transform().SetLocalScale({(Vec2(words.Size()) + kMargin) / scale, 1});
    // Centred on the words in x and y, while its own z keeps its depth.
    plate->transform().SetPosition({words.Center().x, words.Center().y, plate->transform().Position().z});
    plate->Offer("Calculate");
}

}  // namespace dovrask
