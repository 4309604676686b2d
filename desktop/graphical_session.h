#pragma once

#include <QApplication>

#include <memory>

namespace varnock {

// The application on the user's display. Without one, the toolkit would abort with a message about
// reinstalling the application; instead the program ends here with status 1 and one line on
// standard error that says no graphical session was found and which display was tried.
std::unique_ptr<QApplication> applicationOnTheDesktop(int& argc, char** argv);

}  // namespace varnock
