// The application object's instance, its launch and the frame-buffer attributes.
#include "engine/application.h"

namespace engine {

namespace {
// The attributes the window would be made with; read by the platform (and tests).
GLContextAttrs contextAttrs;
} // namespace

Application* Application::instance_ = nullptr;

Application* Application::getInstance() {
    return instance_;
}

Application::Application() {
    instance_ = this;
}

Application::~Application() {
    if (instance_ == this) instance_ = nullptr;
}

int Application::run() {
    initGLContextAttrs();
    return applicationDidFinishLaunching() ? 0 : 1;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return contextAttrs;
}

} // namespace engine
