#pragma once

// The Qt Quick Controls style of every program that shows views: `Cinderly.Style`, built on the
// Basic templates and the Theme. With it a plain Button, Switch, TextField or Dialog in any view
// takes the design system's look, its appearance and the user's text size, without the view
// importing the design system.
//
// A program calls useCinderlyStyle() once, before it makes its first QML engine, and links the
// CMake target CinderlyStyleImport (the style's type registration and QML, which a static program
// would otherwise leave out):
//
//     QGuiApplication application(argc, argv);
//     cinderly::useCinderlyStyle();
//     QQmlApplicationEngine engine;
//     engine.addImportPath(u"qrc:/qt/qml"_s);
//     cinderly::Theme &theme = *cinderly::Theme::of(&engine);
//     theme.follow(monitor);              // the desktop's light or dark appearance
//     theme.leadApplicationPalette();     // what Qt draws by itself agrees with the Theme

namespace cinderly {

void useCinderlyStyle();

} // namespace cinderly
