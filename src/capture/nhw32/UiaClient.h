/*
 * Declares the client side of UI Automation as abstract classes derived from IUnknown, so that a
 * pointer handed back by COM can be called through them. Each class's pure virtual methods take
 * the table slots after IUnknown's three in the order they are written, so the order and count of
 * declarations fixes which slot each call reaches. Automation hands out Elements, Element hands
 * out pattern objects by an int id and an IID, TextPattern hands out TextRanges, and TextRange
 * leads back to its enclosing Element. Every pointer returned through an out parameter is the
 * caller's to Release, as COM requires.
 */
#pragma once

// The part of the UI Automation client interfaces the capture library calls.
// The mingw-w64 headers at hand declare only the provider side, so the
// client interfaces are declared here, each up to the last method used.
// The slots before it keep their place in the table, under their own
// names, and are never called.

#include <oleauto.h>
#include <unknwn.h>
#include <windows.h>

// COM objects are destroyed through Release, never through a destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace wl::uia {

// An int pattern id, of the kind taken by Element's pattern getters.
constexpr int kTextPatternId = 10014;
// An int unit, of the kind taken by TextRange::ExpandToEnclosingUnit, the only method here with a
// unit parameter.
constexpr int kTextUnitWord = 2;

// Control types whose Name is the text they show.
constexpr int kButtonControlType = 50000;
// These are compared with the int that Element::get_CurrentControlType writes. The values are not
// contiguous, so each one has to be matched on its own.
constexpr int kCheckBoxControlType = 50002;
constexpr int kHyperlinkControlType = 50005;
constexpr int kListItemControlType = 50007;
constexpr int kMenuItemControlType = 50011;
constexpr int kRadioButtonControlType = 50013;
constexpr int kTabItemControlType = 50019;
constexpr int kTextControlType = 50020;
constexpr int kTreeItemControlType = 50024;
constexpr int kHeaderItemControlType = 50035;

// {ff48dba4-60ef-4201-aa87-54103eef594e}
constexpr CLSID kClsidAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
// {30cbe57d-d9d0-452a-ab13-7ac5ac4825ee}
constexpr IID kIidAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
// {32eba289-3583-42c9-9c59-3b6d9a1e9b6a}
constexpr IID kIidTextPattern = {
    0x32eba289, 0x3583, 0x42c9, {0x9c, 0x59, 0x3b, 0x6d, 0x9a, 0x1e, 0x9b, 0x6a}};

// TextRange::GetEnclosingElement returns an Element, and Element is defined only after TextRange.
class Element;

// Clone is slot 3, after QueryInterface, AddRef and Release at 0 to 2. GetText is the tenth
// declared method, so it lands at slot 12.
class TextRange : public IUnknown {
  public:
    virtual HRESULT STDMETHODCALLTYPE Clone(TextRange** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(TextRange* range, BOOL* same) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(int from, TextRange* range, int to,
                                                       int* result) = 0;
    // Widens the range in place to the whole unit that contains it, for example a word with
    // kTextUnitWord, so GetText afterwards returns that unit.
    virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int unit) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAttribute(int attribute, VARIANT value, BOOL backward,
                                                    TextRange** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                               TextRange** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(int attribute, VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** rects) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(Element** element) = 0;
    // The BSTR written to text belongs to the caller, who frees it with SysFreeString.
    virtual HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* text) = 0;
};

// Only one method is declared after IUnknown, so RangeFromPoint is slot 3.
class TextPattern : public IUnknown {
  public:
    virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(POINT pt, TextRange** range) = 0;
};

// Slots 3 to 35 in the order written. The condition, cache request and array parameters are typed
// IUnknown*, which takes the same room as any interface pointer, so slot positions and argument
// passing stay the same.
class Element : public IUnknown {
  public:
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int scope, IUnknown* condition,
                                                Element** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(int scope, IUnknown* condition, IUnknown** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int scope, IUnknown* condition,
                                                          IUnknown* request, Element** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(int scope, IUnknown* condition,
                                                        IUnknown* request, IUnknown** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(IUnknown* request, Element** updated) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int property, VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int property, BOOL ignoreDefault,
                                                                VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(int property, VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx(int property, BOOL ignoreDefault,
                                                               VARIANT* value) = 0;
    // Writes an interface pointer of the requested IID into object, which the caller casts to the
    // matching class here, such as TextPattern.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int pattern, REFIID iid,
                                                          void** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPatternAs(int pattern, REFIID iid,
                                                         void** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern(int pattern, IUnknown** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPattern(int pattern, IUnknown** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedParent(Element** parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedChildren(IUnknown** children) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentProcessId(int* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentControlType(int* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentLocalizedControlType(BSTR* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentName(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentAcceleratorKey(BSTR* key) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentAccessKey(BSTR* key) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentHasKeyboardFocus(BOOL* focus) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsKeyboardFocusable(BOOL* focusable) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsEnabled(BOOL* enabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentAutomationId(BSTR* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentClassName(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentHelpText(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentCulture(int* culture) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsControlElement(BOOL* control) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsContentElement(BOOL* content) = 0;
    // The 33rd method declared, so slot 35, the last one this class lays out.
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsPassword(BOOL* password) = 0;
};

// CompareElements is slot 3, so ElementFromPoint ends up at slot 7.
class Automation : public IUnknown {
  public:
    virtual HRESULT STDMETHODCALLTYPE CompareElements(Element* a, Element* b, BOOL* same) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY* a, SAFEARRAY* b, BOOL* same) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(Element** root) = 0;
    // The window is given as void* rather than HWND; both are pointers of the same size, so the
    // call is unchanged.
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(void* window, Element** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT pt, Element** element) = 0;
};

}  // namespace wl::uia

#pragma GCC diagnostic pop
