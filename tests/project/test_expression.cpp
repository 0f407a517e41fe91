// Guards sums typed into number boxes: a sum must be worked out exactly as
// written (decimal, precedence, parentheses) or refused with a reason, never
// read as its leading number; a plain number must stay a plain number.
#include "project/expression.h"
#include "project/numbers.h"

#include <QTest>

class TestExpression : public QObject {
    Q_OBJECT
private slots:
    void which_data();
    void which();
    void evaluate_data();
    void evaluate();
    void refused_data();
    void refused();
    void veryLongInput();
};

// Each row pairs a typed text with whether isExpression must call it a sum. A sign alone, grouping
// commas, full-width digits or a trailing unit still leave a plain number. "3.6m+0.9" is not a sum
// either, despite its "+". Broken sums such as "3.6+", "3..6" or "(2" do count as sums, so that
// evaluate refuses them with a reason instead of the box keeping the leading 3.6.
void TestExpression::which_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sum");
    QTest::newRow("plain") << "3.6" << false;
    QTest::newRow("leading sign") << "-3" << false;
    QTest::newRow("plus sign") << "+3" << false;
    QTest::newRow("grouped") << "1,500.00" << false;
    QTest::newRow("blanks around") << "  2.4 " << false;
    QTest::newRow("full-width plain") << "３．６" << false;
    QTest::newRow("full-width negative") << "－３" << false;
    QTest::newRow("unit after number") << "12ｍ" << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("sign alone") << "-" << false;
    QTest::newRow("opening symbol") << "AW1" << false;
    QTest::newRow("letter in a sum") << "3.6m+0.9" << false;
    QTest::newRow("sum") << "3.6+0.9" << true;
    QTest::newRow("dangling operator") << "3.6+" << true;
    QTest::newRow("two points") << "3..6" << true;
    QTest::newRow("open parenthesis") << "(2" << true;
    QTest::newRow("full-width sum") << "３．６＋０．９" << true;
    QTest::newRow("times sign") << "2×3" << true;
    QTest::newRow("negative difference") << "-3-2" << true;
}

// Checks only the verdict on whether the text is a sum; nothing is evaluated here.
void TestExpression::which() {
    QFETCH(QString, text);
    QFETCH(bool, sum);
    QCOMPARE(expression::isExpression(text), sum);
}

// Each row gives the typed text, the exact decimal string evaluate must return, and what
// numbers::format shows for it. "0.1+0.2" must give exactly "0.3", which binary doubles do not
// give, so the arithmetic has to be exact.
void TestExpression::evaluate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("shown"); // as the sheets format it
    QTest::newRow("sum") << "3.6+0.9"
                         << "4.5"
                         << "4.50";
    QTest::newRow("no float surprise") << "0.1+0.2"
                                       << "0.3"
                                       << "0.30";
    QTest::newRow("difference to zero") << "0.3-0.1-0.2"
                                        << "0"
                                        << "0.00";
    // Multiplication binds first: 2+3*4 is 2+12 = 14, not 5*4 = 20.
    QTest::newRow("precedence") << "2+3*4"
                                << "14"
                                << "14.00";
    QTest::newRow("parentheses") << "2*(3.6+0.9)"
                                 << "9"
                                 << "9.00";
    // Worked inside out: (1+2) = 3 and (3-(4/2)) = 1, so 3*1/3 = 1.
    QTest::newRow("nested") << "((1+2)*(3-(4/2)))/3"
                            << "1"
                            << "1.00";
    // Division groups to the left: (8/4)/2 = 1, whereas 8/(4/2) would give 4.
    QTest::newRow("left to right") << "8/4/2"
                                   << "1"
                                   << "1.00";
    // Subtraction also groups to the left: (10-4)-3 = 3, not 10-(4-3) = 9.
    QTest::newRow("subtraction left to right") << "10-4-3"
                                               << "3"
                                               << "3.00";
    QTest::newRow("unary minus") << "-3.6+0.9"
                                 << "-2.7"
                                 << "-2.70";
    QTest::newRow("unary minus on group") << "-(1+2)*2"
                                          << "-6"
                                          << "-6.00";
    // The second minus is a sign on 2, so the text means 5-(-2) = 7.
    QTest::newRow("minus a negative") << "5--2"
                                      << "7"
                                      << "7.00";
    QTest::newRow("times negative") << "3*-2"
                                    << "-6"
                                    << "-6.00";
    QTest::newRow("full-width") << "３．６＋０．９"
                                << "4.5"
                                << "4.50";
    QTest::newRow("full-width operators") << "（２＋１）＊３／４"
                                          << "2.25"
                                          << "2.25";
    QTest::newRow("times and divide signs") << "3×4÷8"
                                            << "1.5"
                                            << "1.50";
    // The long-vowel mark between two digits is taken as a minus: 5-2 = 3.
    QTest::newRow("long vowel as minus") << "５ー２"
                                         << "3"
                                         << "3.00";
    // The grouping comma in "1,800" is dropped when reading. The result string carries no
    // grouping, "2700", while the shown form adds it back as "2,700.00".
    QTest::newRow("group commas") << "1,800+900"
                                  << "2700"
                                  << "2,700.00";
    QTest::newRow("blanks") << " 3.6 + 0.9 "
                            << "4.5"
                            << "4.50";
    QTest::newRow("ideographic blank") << "3.6　+　0.9"
                                       << "4.5"
                                       << "4.50";
    QTest::newRow("leading point") << ".5+.25"
                                   << "0.75"
                                   << "0.75";
    QTest::newRow("trailing point") << "3.+1"
                                    << "4"
                                    << "4.00";
    // The result keeps ten decimals (3.3333333333) while the shown form rounds to two (3.33). The
    // next row shows the tenth decimal rounded up: 0.6666666667.
    QTest::newRow("third, ten decimals") << "10/3"
                                         << "3.3333333333"
                                         << "3.33";
    QTest::newRow("two thirds rounds up") << "2/3"
                                          << "0.6666666667"
                                          << "0.67";
    QTest::newRow("negative third") << "-2/3"
                                    << "-0.6666666667"
                                    << "-0.67";
    // An exact half rounds upward when shown: 2.675 becomes 2.68, not 2.67.
    QTest::newRow("halfway hundredth") << "2.67+0.005"
                                       << "2.675"
                                       << "2.68";
    // The result string drops trailing zeros ("1000000") while the shown form has grouping and two
    // decimals.
    QTest::newRow("large figure") << "999999.99+0.01"
                                  << "1000000"
                                  << "1,000,000.00";
    QTest::newRow("many decimals times") << "1.2345*1.2345"
                                         << "1.52399025"
                                         << "1.52";
}

// Fails with evaluate's own refusal text as the message. The shown form is produced by reading
// r.number back through numbers::value and formatting it, so the result string must be readable by
// numbers::value.
void TestExpression::evaluate() {
    QFETCH(QString, text);
    QFETCH(QString, number);
    QFETCH(QString, shown);
    const expression::Result r = expression::evaluate(text);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.number, number);
    QCOMPARE(numbers::format(numbers::value(QStringView(r.number))), shown);
}

// Each row pairs a refused text with the exact refusal message the user sees. Note the last row:
// evaluate refuses a plain number outright rather than passing it through.
void TestExpression::refused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");
    QTest::newRow("dangling plus") << "3.6+"
                                   << "式が途中で終わっています";
    QTest::newRow("two points") << "3..6"
                                << "式が正しくありません";
    QTest::newRow("unclosed") << "(2"
                              << "閉じかっこ「)」がありません";
    QTest::newRow("too many closing") << "2)"
                                      << "閉じかっこ「)」が多すぎます";
    QTest::newRow("empty parentheses") << "()+1"
                                       << "式が正しくありません";
    QTest::newRow("division by zero") << "1/0"
                                      << "０で割ることはできません";
    QTest::newRow("division by a zero sum") << "1/(2-2)"
                                            << "０で割ることはできません";
    QTest::newRow("two numbers") << "3 6+1"
                                 << "式が正しくありません";
    QTest::newRow("implicit product") << "2(3)"
                                      << "式が正しくありません";
    QTest::newRow("comma not between digits") << "1,+2"
                                              << "式が正しくありません";
    // A product of about 1e22 and a nineteenth decimal place both break the same bound and share
    // one message.
    QTest::newRow("too large") << "99999999999*99999999999"
                               << "数が大きすぎるか、小数の桁が多すぎます";
    QTest::newRow("too many decimals") << "0.0000000000000000001+1"
                                       << "数が大きすぎるか、小数の桁が多すぎます";
    // One hundred nested levels of parentheses around a single 1.
    QTest::newRow("deep nesting") << QString(100, u'(') + "1" + QString(100, u')')
                                  << "かっこが深すぎます";
    QTest::newRow("plain number is no sum") << "3.6"
                                            << "式ではありません";
}

// A refusal must also leave number empty, so a caller cannot pick up a partial result.
void TestExpression::refused() {
    QFETCH(QString, text);
    QFETCH(QString, why);
    const expression::Result r = expression::evaluate(text);
    QVERIFY(!r.ok);
    QVERIFY(r.number.isEmpty());
    QCOMPARE(r.error, why);
}

void TestExpression::veryLongInput() {
    // A pasted column of figures: bounded, refused with the limit, quickly.
    QString sum = QStringLiteral("1");
    // Starts from "1" and adds "+1" (two characters) each time. Lengths therefore go 1, 3, 5, …,
    // and the loop stops at the first odd length beyond kMaxLength.
    while (sum.size() <= expression::kMaxLength)
        sum += QStringLiteral("+1");
    const expression::Result r = expression::evaluate(sum);
    QVERIFY(!r.ok);
    // The message must name the limit itself, in digits.
    QVERIFY(r.error.contains(QString::number(expression::kMaxLength)));
    // Just inside the bound works out.
    sum.truncate(expression::kMaxLength - 1);
    const expression::Result inside = expression::evaluate(sum);
    QVERIFY2(inside.ok, qPrintable(inside.error));
    QCOMPARE(inside.number, QString::number(expression::kMaxLength / 2));
}

// Supplies main() with a QCoreApplication, with no windows, and runs every private slot.
QTEST_GUILESS_MAIN(TestExpression)
#include "test_expression.moc"
