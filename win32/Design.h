#pragma once

#include "win32/LabelURL.h"

namespace mervaro {

// Every control of the main window, numbered; the numbers are also the controls' ids.
enum ControlId : int {
    PageControl1 = 100,
    TabSheet1,
    TabSheet2,
    TabSheet3,
    Label1,
    Edit1,
    BitBtn1,
    Label2,
    Edit2,
    BitBtn2,
    Label3,
    Edit3,
    UpDown1,
    BitBtn3,
    ProgressBar1,
    Label4,
    Edit4,
    Label5,
    ListBox1,
    ProgressBar2,
    BitBtn4,
    BitBtn5,
    BitBtn6,
    BitBtn7,
    BitBtn8,
    Image1,
    Label6,
    Label7,
    Bevel1,
    Label8,
    LabelURL1,
    Label9,
    LabelURL2,
    Bevel2,
    Label10,
    LabelURL3,
};

enum class ControlKind {
    Label,
    Edit,
    Button,
    BoldButton,
    UpDown,
    ProgressBar,
    ListBox,
    Picture,
    Bevel,
    Link
};

// One control: its page, kind, place and size inside the page, its place in the page's
// tab order (-1: none) and its caption or text.
struct ControlDesign {
    ControlId id;
    const wchar_t* name;
    ControlId page;
    ControlKind kind;
    int left, top, width, height;
    int tabOrder;
    const wchar_t* text;
};

struct PageDesign {
    ControlId id;
    const wchar_t* name;
    const wchar_t* caption;
};

// What the design stores for a link beyond its caption.
struct LinkDesign {
    ControlId id;
    const wchar_t* urlPath;
    TLabelURL::TTypeURL typeURL;
};

inline constexpr int kClientWidth = 351;
inline constexpr int kClientHeight = 248;
inline constexpr RECT kPageControlBounds{8, 8, 8 + 337, 8 + 233};

inline constexpr PageDesign kPages[] = {
    {TabSheet1, L"TabSheet1", L"Разделение"},
    {TabSheet2, L"TabSheet2", L"Объединение"},
    {TabSheet3, L"TabSheet3", L"О программе..."},
};

// Each label comes just before the control it names: a screen reader names a control after
// the static text that precedes it in the order of creation. Keyboard navigation follows
// the tab column, not this order.
inline constexpr ControlDesign kControls[] = {
    {Label1, L"Label1", TabSheet1, ControlKind::Label, 4, 0, 83, 13, -1, L"Исходный файл:"},
    {Edit1, L"Edit1", TabSheet1, ControlKind::Edit, 4, 16, 237, 21, 0, L""},
    {BitBtn1, L"BitBtn1", TabSheet1, ControlKind::Button, 248, 15, 75, 23, 1, L"Обзор..."},
    {Label2, L"Label2", TabSheet1, ControlKind::Label, 4, 46, 148, 13, -1,
     L"Директория для сохранения:"},
    {Edit2, L"Edit2", TabSheet1, ControlKind::Edit, 4, 62, 237, 21, 2, L""},
    {BitBtn2, L"BitBtn2", TabSheet1, ControlKind::Button, 248, 61, 75, 23, 3, L"Выбрать..."},
    {Label3, L"Label3", TabSheet1, ControlKind::Label, 4, 92, 143, 13, -1,
     L"Размер каждой части (в КБ)"},
    {Edit3, L"Edit3", TabSheet1, ControlKind::Edit, 4, 108, 121, 21, 4, L"64"},
    {UpDown1, L"UpDown1", TabSheet1, ControlKind::UpDown, 125, 108, 16, 21, 5, L""},
    {BitBtn3, L"BitBtn3", TabSheet1, ControlKind::BoldButton, 4, 140, 320, 29, 6,
     L"Начать разделение"},
    {ProgressBar1, L"ProgressBar1", TabSheet1, ControlKind::ProgressBar, 4, 180, 320, 17, 7, L""},

    {Label4, L"Label4", TabSheet2, ControlKind::Label, 4, 0, 98, 13, -1, L"Имя нового файла:"},
    {Edit4, L"Edit4", TabSheet2, ControlKind::Edit, 4, 16, 237, 21, 0, L""},
    {Label5, L"Label5", TabSheet2, ControlKind::Label, 4, 46, 131, 13, -1,
     L"Файлы для объединения:"},
    {ListBox1, L"ListBox1", TabSheet2, ControlKind::ListBox, 4, 62, 237, 67, 1, L""},
    {ProgressBar2, L"ProgressBar2", TabSheet2, ControlKind::ProgressBar, 4, 180, 320, 17, 2, L""},
    {BitBtn4, L"BitBtn4", TabSheet2, ControlKind::Button, 248, 15, 75, 23, 3, L"Обзор..."},
    {BitBtn5, L"BitBtn5", TabSheet2, ControlKind::Button, 248, 59, 75, 23, 4, L"Выбрать..."},
    {BitBtn6, L"BitBtn6", TabSheet2, ControlKind::Button, 248, 84, 75, 23, 5, L"Удалить"},
    {BitBtn7, L"BitBtn7", TabSheet2, ControlKind::Button, 248, 109, 75, 23, 6, L"Очистить"},
    {BitBtn8, L"BitBtn8", TabSheet2, ControlKind::BoldButton, 4, 140, 320, 29, 7,
     L"Начать объединение"},

    {Image1, L"Image1", TabSheet3, ControlKind::Picture, 20, 0, 288, 81, -1, L""},
    {Label6, L"Label6", TabSheet3, ControlKind::Label, 14, 88, 302, 13, -1,
     L"Программа для разделения и объединения любых файлов."},
    {Label7, L"Label7", TabSheet3, ControlKind::Label, 14, 104, 121, 13, -1,
     L"Версия: 0.1 (03.02.2007)"},
    {Bevel1, L"Bevel1", TabSheet3, ControlKind::Bevel, 8, 114, 313, 9, -1, L""},
    {Label8, L"Label8", TabSheet3, ControlKind::Label, 14, 126, 31, 13, -1, L"E-mail:"},
    {LabelURL1, L"LabelURL1", TabSheet3, ControlKind::Link, 56, 126, 92, 13, 0,
     L"mervaro@example.org"},
    {Label9, L"Label9", TabSheet3, ControlKind::Label, 14, 142, 27, 13, -1, L"Сайт:"},
    {LabelURL2, L"LabelURL2", TabSheet3, ControlKind::Link, 56, 142, 100, 13, 1,
     L"https://example.org/mervaro"},
    {Bevel2, L"Bevel2", TabSheet3, ControlKind::Bevel, 8, 154, 313, 9, -1, L""},
    {Label10, L"Label10", TabSheet3, ControlKind::Label, 14, 168, 226, 13, -1,
     L"© 2007 Разработчики Mervaro"},
    {LabelURL3, L"LabelURL3", TabSheet3, ControlKind::Link, 14, 184, 148, 13, 2,
     L"Пожертвовать за программу"},
};

// Names for controls that no label of the design names: each is the text of a static made
// just before its control and never shown. The up-down is named by Label3, which precedes it.
struct AccessibleName {
    ControlId id;
    const wchar_t* name;
};

inline constexpr AccessibleName kAccessibleNames[] = {
    {ProgressBar1, L"Ход разделения"},
    {ProgressBar2, L"Ход объединения"},
};

inline constexpr LinkDesign kLinks[] = {
    {LabelURL1, L"mervaro@example.org", TLabelURL::tuMailTo},
    {LabelURL2, L"https://example.org/mervaro", TLabelURL::tuURL},
    {LabelURL3, L"https://example.org/mervaro/donate", TLabelURL::tuURL},
};

// The split page's part size: the up-down's range and first position.
inline constexpr int kPartSizeMinimum = 0;
inline constexpr int kPartSizeMaximum = 100;
inline constexpr int kPartSizeStart = 64;

}  // namespace mervaro
