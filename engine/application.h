// The application object: the program's launch, background and foreground entry points and the
// frame-buffer attributes the engine asks for before it makes the window.
//
// Engine thread only. Headless: there is no platform loop, so run() asks for the attributes and
// launches, and the platform's going to the background and coming back are the two calls a
// driver (or a test) makes.
#pragma once

namespace engine {

// Bits per channel of the frame buffer.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class Application {
public:
    // The application made last and not yet destroyed, or null.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Asked before the window exists; sets the attributes with setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Once, when the application has started; false ends it at once.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Asks for the attributes, then launches. Answers 0 when the launch succeeded, else 1.
    int run();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

private:
    static Application* instance_;
};

} // namespace engine
