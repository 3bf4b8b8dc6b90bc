// Which copies the rules refuse: ignored applications by fragment, ignored types by exact
// name, the size budget, and the secret pattern: assignments with Unicode white space,
// quoted keys, Authorization headers and PEM private keys, but not prose or code about them.

#include "capture/CaptureRules.h"
#include "settings/VaruConfig.h"

#include <QTest>

class TestCaptureRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ignoredApplicationsMatchByFragmentInAnyCase()
    {
        VaruConfig config;
        config.ignoredApps = {u"com.agilebits.onepassword"_qs, u"Org.KeePassXC"_qs, u""_qs};
        const CaptureRules rules(config);
        QVERIFY(rules.isIgnoredApp(u"org.keepassxc.KeePassXC"_qs));
        QVERIFY(!rules.isIgnoredApp(u"com.agilebits.one"_qs));
        // The empty entry ignores nothing, and no application is never ignored.
        QVERIFY(!rules.isIgnoredApp(u"org.kde.kate"_qs));
        QVERIFY(!rules.isIgnoredApp(std::nullopt));
    }

    void ignoredTypesMatchExactlyAndReportTheFirst()
    {
        CaptureRules rules;
        rules.ignoredTypes = {u"org.nspasteboard.ConcealedType"_qs,
                              u"x-kde-passwordManagerHint"_qs};
        QCOMPARE(rules.ignoredType({u"public.utf8-plain-text"_qs, u"x-kde-passwordManagerHint"_qs,
                                    u"org.nspasteboard.ConcealedType"_qs}),
                 std::optional(u"x-kde-passwordManagerHint"_qs));
        QCOMPARE(rules.ignoredType({u"org.nspasteboard.concealedtype"_qs}), std::nullopt);
    }

    void sizeBudgetSkipsWhatDoesNotFitAndGoesOn()
    {
        CaptureRules rules;
        const qint64 mib = 1024 * 1024;
        qint64 total = 0;
        QVERIFY(rules.admit(total, 200 * mib));
        QVERIFY(!rules.admit(total, 100 * mib));
        QVERIFY(rules.admit(total, 50 * mib));                            // exactly the budget
        QVERIFY(!rules.admit(total, std::numeric_limits<qint64>::max())); // no overflow
        QCOMPARE(total, 250 * mib);
    }

    void secretPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("secret");
        QTest::newRow("upper case") << u"API_KEY = sk-123"_qs << true;
        QTest::newRow("after underscore") << u"db_pass=abc"_qs << true;
        QTest::newRow("after line break") << u"user: ana\npwd: x"_qs << true;
        QTest::newRow("glued to a letter") << u"bypass: yes"_qs << false;
        QTest::newRow("no-break space is white space") << u"token:\u00a0"_qs << false;
        QTest::newRow("no-break space before value") << u"senha:\u00a0abc"_qs << true;
        QTest::newRow("quoted key") << u"{\"password\": \"hunter2\"}"_qs << true;
        QTest::newRow("single-quoted key") << u"cfg = {'api_key': 'abc'}"_qs << true;
        QTest::newRow("html attribute") << u"<input type=\"password\">"_qs << false;
        QTest::newRow("bearer header")
            << u"curl -H 'Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.e30.sig'"_qs << true;
        QTest::newRow("token header")
            << u"Authorization: token ghp_16C7e42F292c6912E7710c838347Ae178B4a"_qs << true;
        QTest::newRow("basic header") << u"authorization=Basic dXNlcjpwYXNz"_qs << true;
        QTest::newRow("header named in prose")
            << u"Authorization: Bearer authentication, as RFC 6750 says."_qs << false;
        QTest::newRow("header built in code")
            << u"headers[\"Authorization\"] = \"Bearer \" + creds"_qs << false;
        QTest::newRow("pem private key")
            << u"-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXk="_qs << true;
        QTest::newRow("pem bare private key") << u"x\n-----BEGIN PRIVATE KEY-----"_qs << true;
        QTest::newRow("pem public key") << u"-----BEGIN PUBLIC KEY-----\nMIIB"_qs << false;
        QTest::newRow("pem certificate") << u"-----BEGIN CERTIFICATE-----\nMIIB"_qs << false;
    }

    void secretPattern()
    {
        QFETCH(QString, text);
        QFETCH(bool, secret);
        QCOMPARE(CaptureRules::secretPattern().match(text).hasMatch(), secret);
    }
};

QTEST_GUILESS_MAIN(TestCaptureRules)
#include "tst_capturerules.moc"
