#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// The base of whatever calls a method, by its name, on an object that a data file chooses.
class Caller : public Component {
public:
    static void Describe(TypeBuilder<Caller>& type);

    void SetObjectToCall(Object* target) { objectToCall = target; }
    void SetFunctionToCall(std::string_view name) { functionToCall = name; }

    Ref<Object> objectToCall;
    std::string functionToCall;

protected:
    /// Does nothing without a target or a method.
    void CallWith(const Argument& argument) const;
    void RequireCallable(Findings& findings, const Argument& argument) const;
};

class MUI_click_CallFunction : public Caller {
public:
    static void Describe(TypeBuilder<MUI_click_CallFunction>& type);
    void Validate(Findings& findings) const override { RequireCallable(findings, {}); }

    void Click() const;
};

/// Passes `param` to the method.
template <class Parameter>
class ParameterCaller : public Caller {
public:
    void Validate(Findings& findings) const override { RequireCallable(findings, param); }

    void Click() const { CallWith(Parameter(param)); }
    void SetParam(const Parameter& value) { param = value; }

    Parameter param{};

protected:
    template <class Derived>
    static void DescribeAs(TypeBuilder<Derived>& type);
};

class MUI_click_CallFunction_Int : public ParameterCaller<int> {
public:
    static void Describe(TypeBuilder<MUI_click_CallFunction_Int>& type);
};

class MUI_click_CallFunction_V3 final : public ParameterCaller<Vec3> {
public:
    static void Describe(TypeBuilder<MUI_click_CallFunction_V3>& type);
};

class MUI_click_CallFunction_String final : public ParameterCaller<std::string> {
public:
    static void Describe(TypeBuilder<MUI_click_CallFunction_String>& type);
};

class MUI_click_CallFunction_Object final : public ParameterCaller<Ref<Object>> {
public:
    static void Describe(TypeBuilder<MUI_click_CallFunction_Object>& type);
};

/// Passes the name of its own object.
class MUI_click_CallFunction_SelfName final : public Caller {
public:
    static void Describe(TypeBuilder<MUI_click_CallFunction_SelfName>& type);
    void Validate(Findings& findings) const override { RequireCallable(findings, object().Name()); }

    void Click() const { CallWith(object().Name()); }
};

/// Opens a web address. One that begins with "#" is a key of the configuration.
class MUI_click_OpenUrl final : public Component {
public:
    static void Describe(TypeBuilder<MUI_click_OpenUrl>& type);

    void Click() const;
    void SetUrl(std::string_view address) { url = address; }

    std::string url;

private:
    void WhenCreated() override;
};

/// Switches windows: it hides one list of objects, then shows another.
class MUI_click_ShowHideObjects final : public Component {
public:
    static void Describe(TypeBuilder<MUI_click_ShowHideObjects>& type);

    void Click() const;
    void SetObjectToShow(Object* first);

    std::vector<Ref<Object>> objectToShow;
    std::vector<Ref<Object>> objectToHide;
};

/// Moves a marker in front of its object.
class MUI_click_Select final : public Component {
public:
    static void Describe(TypeBuilder<MUI_click_Select>& type);

    void Click() const;

private:
    Ref<Object> target;
    Ref<Object> hideTarget;
};

/// Saves the settings.
class MUI_click_SaveData final : public Component {
public:
    static void Describe(TypeBuilder<MUI_click_SaveData>& type);
};

/// Quits at once, saving nothing.
class MUI_click_ApplicationQuit final : public Component {
public:
    static void Describe(TypeBuilder<MUI_click_ApplicationQuit>& type);
};

}  // namespace dovrask
