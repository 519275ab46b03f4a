/*
 * Registers the click actions under the names by which data files and messages reach them, and
 * carries out their clicks. The calling actions share one path: Click picks an argument and hands
 * it to CallWith, which sends it to the target under the configured method name. RequireCallable
 * takes the same target, name and kind of argument during validation, so that a bad pairing
 * becomes a finding before a click needs it. The remaining actions do their work directly on their
 * own fields or pass the click on to a platform or settings function.
 */
#include "ui/buttons/click_actions.h"

#include "engine/platform/application.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {

void Caller::Describe(TypeBuilder<Caller>& type) {
    type.Field("objectToCall", &Caller::objectToCall).Field("functionToCall", &Caller::functionToCall);
}

void Caller::CallWith(const Argument& argument) const {
    if (objectToCall && !functionToCall.empty()) objectToCall->Send(functionToCall, argument);
}

// A target without a method name passes, since CallWith ignores such a pair. Once a name is set,
// the target is handed on for checking even when it is null.
void Caller::RequireCallable(Findings& findings, const Argument& argument) const {
    if (!functionToCall.empty()) findings.RequireMethod(objectToCall, functionToCall, argument);
}

void MUI_click_CallFunction::Describe(TypeBuilder<MUI_click_CallFunction>& type) {
    type.Extends<Caller>().Method("Click", &MUI_click_CallFunction::Click);
}

void MUI_click_CallFunction::Click() const {
    // The log does not end the click; CallWith then does nothing. The variants with a parameter go
    // straight to CallWith and stay silent here.
    if (!objectToCall) Log::Error("{} - MUI:  no object to call", object().Name());
    CallWith({});
}

template <class Parameter>
template <class Derived>
void ParameterCaller<Parameter>::DescribeAs(TypeBuilder<Derived>& type) {
    // `template` is needed because the type of the builder depends on Derived. Each setter is
    // registered under two names, and messages use them: MUI_ComboBoxItem::Fill sends
    // "MUI_SetParam".
    type.template Extends<Caller>()
        .Field("param", &ParameterCaller::param)
        .Method("Click", &ParameterCaller::Click)
        .Method("SetObjectToCall", &Caller::SetObjectToCall)
        .Method("MUI_SetGameObject", &Caller::SetObjectToCall)
        .Method("SetFunctionToCall", &Caller::SetFunctionToCall)
        .Method("MUI_SetFunction", &Caller::SetFunctionToCall)
        .Method("SetParam", &ParameterCaller::SetParam)
        .Method("MUI_SetParam", &ParameterCaller::SetParam);
}

void MUI_click_CallFunction_Int::Describe(TypeBuilder<MUI_click_CallFunction_Int>& type) {
    DescribeAs(type);
}

void MUI_click_CallFunction_V3::Describe(TypeBuilder<MUI_click_CallFunction_V3>& type) {
    DescribeAs(type);
}

void MUI_click_CallFunction_String::Describe(TypeBuilder<MUI_click_CallFunction_String>& type) {
    DescribeAs(type);
}

void MUI_click_CallFunction_Object::Describe(TypeBuilder<MUI_click_CallFunction_Object>& type) {
    DescribeAs(type);
}

void MUI_click_CallFunction_SelfName::Describe(TypeBuilder<MUI_click_CallFunction_SelfName>& type) {
    type.Extends<Caller>().Method("Click", &MUI_click_CallFunction_SelfName::Click);
}

void MUI_click_OpenUrl::Describe(TypeBuilder<MUI_click_OpenUrl>& type) {
    type.Field("url", &MUI_click_OpenUrl::url)
        .Method("Click", &MUI_click_OpenUrl::Click)
        .Method("SetUrl", &MUI_click_OpenUrl::SetUrl);
}

// Resolves a key once, at creation: "#shop" becomes the configured value of "shop". An address
// passed to SetUrl later is opened as it stands.
void MUI_click_OpenUrl::WhenCreated() {
    if (url.starts_with('#')) url = GameConfig::GetConfigValue(url.substr(1));
}

void MUI_click_OpenUrl::Click() const {
    if (!url.empty()) OpenUrl::Open(url);
}

void MUI_click_ShowHideObjects::Describe(TypeBuilder<MUI_click_ShowHideObjects>& type) {
    using Self = MUI_click_ShowHideObjects;
    type.Field("objectToShow", &Self::objectToShow)
        .Field("objectToHide", &Self::objectToHide)
        .Method("Click", &Self::Click)
        .Method("SetObjectToShow", &Self::SetObjectToShow);
}

// Showing comes last, so an object that is in both lists ends up active.
void MUI_click_ShowHideObjects::Click() const {
    SetActive(objectToHide, false);
    SetActive(objectToShow, true);
}

// Replaces the first entry alone. An empty list stays empty, and later entries are still shown.
void MUI_click_ShowHideObjects::SetObjectToShow(Object* first) {
    if (!objectToShow.empty()) objectToShow.front() = first;
}

void MUI_click_Select::Describe(TypeBuilder<MUI_click_Select>& type) {
    type.Field("target", &MUI_click_Select::target)
        .Field("hideTarget", &MUI_click_Select::hideTarget)
        .Method("Click", &MUI_click_Select::Click);
}

void MUI_click_Select::Click() const {
    if (!target) return Log::ErrorOnce("MUI_click_Select on {} has no target", object().Path());
    // The marker is placed before it is activated, so it does not appear at its old place first.
    target->transform().SetPosition(transform().Position() - kForward * 0.5f);
    target->SetActive(true);
    SetActive(hideTarget, false);
}

// The save function is itself the click, so the component needs no method of its own.
void MUI_click_SaveData::Describe(TypeBuilder<MUI_click_SaveData>& type) {
    type.Method("Click", &MUI_data::Save);
}

void MUI_click_ApplicationQuit::Describe(TypeBuilder<MUI_click_ApplicationQuit>& type) {
    type.Method("Click", &Application::Quit);
}

}  // namespace dovrask
