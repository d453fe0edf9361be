// QtApplication.cpp: one QApplication for the whole widget-test program, built before the first test.
// On the offscreen platform the screen is 1024 x 768 at 96 dots per inch (15 twips per pixel).
#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
            qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MASTLINE_TEST_SCREEN_CONFIG);
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc {1};
    char m_name[16] = "widget-test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
