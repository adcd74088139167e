/*
 * Checks, once for each entry of namedFields, that a field of the main window reports its label's
 * text as its accessible name, and that the label's buddy is that field. Each case gets its
 * parameters and its name from the instantiation at the end.
 */
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "tests/ui/MainWindowTest.h"

namespace {

using namespace Qt::StringLiterals;

struct NamedField {
    QString field;
    QString label;
    QString name;
};

// A screen reader names each field after the label beside it.
const std::vector<NamedField> namedFields = {
    {u"Edit1"_s, u"Label1"_s, u"Исходный файл:"_s},
    {u"Edit2"_s, u"Label2"_s, u"Директория для сохранения:"_s},
    {u"Edit3"_s, u"Label3"_s, u"Размер каждой части (в КБ)"_s},
    {u"Edit4"_s, u"Label4"_s, u"Имя нового файла:"_s},
    {u"ListBox1"_s, u"Label5"_s, u"Файлы для объединения:"_s},
};

// Lets gtest show a failing parameter by its field name instead of raw bytes.
void PrintTo(const NamedField& field, std::ostream* out) { *out << field.field.toStdString(); }

class AccessibleNamesTest : public MainWindowTest,
                            public ::testing::WithParamInterface<NamedField> {};

TEST_P(AccessibleNamesTest, FieldIsNamedByItsLabel) {
    const NamedField& expected = GetParam();
    QWidget& field = control<QWidget>(expected.field);
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), expected.name);
    // The name could come from somewhere other than the label, so the buddy link between label and
    // field is checked directly.
    EXPECT_EQ(control<QLabel>(expected.label).buddy(), &field);
}

// Names each case after its field, for example
// Fields/AccessibleNamesTest.FieldIsNamedByItsLabel/Edit1. gtest needs these names to be unique
// and to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, AccessibleNamesTest, ::testing::ValuesIn(namedFields),
                         [](const auto& tested) { return tested.param.field.toStdString(); });

}  // namespace
