<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CommandDesktopBackground</name>
    <message>
        <source>%1 in settings.ini cannot be run: %2</source>
        <translation>settings.ini 中的 %1 无法运行：%2</translation>
    </message>
    <message>
        <source>a copy of %1 could not be written</source>
        <translation>无法写入 %1 的副本</translation>
    </message>
    <message>
        <source>the wallpaper command of %1 (%2) could not be run, or did not finish within %3 seconds</source>
        <translation>%1 的壁纸命令（%2）无法运行，或未在 %3 秒内完成</translation>
    </message>
    <message>
        <source>the wallpaper command of %1 (%2) failed with status %3%4</source>
        <translation>%1 的壁纸命令（%2）失败，状态码 %3%4</translation>
    </message>
    <message>
        <source>the command is longer than %1 characters</source>
        <translation>命令超过 %1 个字符</translation>
    </message>
    <message>
        <source>the command ends with a backslash</source>
        <translation>命令以反斜杠结尾</translation>
    </message>
    <message>
        <source>the command holds %</source>
        <translation>命令中含有 %</translation>
    </message>
    <message>
        <source>, which is not %f or %%</source>
        <translation>，它不是 %f 或 %%</translation>
    </message>
    <message>
        <source>the command has a double quote that is not closed</source>
        <translation>命令中有未闭合的双引号</translation>
    </message>
    <message>
        <source>the command is empty</source>
        <translation>命令为空</translation>
    </message>
    <message>
        <source>the command has no %f for the picture file</source>
        <translation>命令中没有表示图片文件的 %f</translation>
    </message>
</context>
<context>
    <name>Composer</name>
    <message>
        <source>the picture list is empty</source>
        <translation>图片列表为空</translation>
    </message>
    <message>
        <source>the picture list entry has no file path</source>
        <translation>图片列表中的这一项没有文件路径</translation>
    </message>
    <message>
        <source>the desktop shows no web pages, so the Flash movie %1 cannot be the wallpaper</source>
        <translation>桌面不显示网页，因此 Flash 动画 %1 无法用作壁纸</translation>
    </message>
    <message>
        <source>there is not enough memory for a %1x%2 wallpaper</source>
        <translation>内存不足，无法生成 %1x%2 的壁纸</translation>
    </message>
    <message>
        <source>the desktop did not take the new wallpaper</source>
        <translation>桌面没有接受新壁纸</translation>
    </message>
</context>
<context>
    <name>DesktopBackground</name>
    <message>
        <source>this Wayland desktop offers no way to set the wallpaper that morvane knows (it is neither sway nor a compositor swaybg can draw on); set %1 in the [General Options] section of settings.ini to a command that sets it, %f standing for the picture file (for example: %1=swww img %f)</source>
        <translation>此 Wayland 桌面没有 morvane 支持的设置壁纸的方式（它既不是 sway，也不是 swaybg 可以绘制的合成器）；请在 settings.ini 的 [General Options] 节中把 %1 设为设置壁纸的命令，%f 表示图片文件（例如：%1=swww img %f）</translation>
    </message>
</context>
<context>
    <name>GlobalShortcutsPortal</name>
    <message>
        <source>there is no session bus</source>
        <translation>没有会话总线</translation>
    </message>
    <message>
        <source>the desktop&apos;s shortcut service did not answer: %1</source>
        <translation>桌面的快捷键服务没有响应：%1</translation>
    </message>
    <message>
        <source>the desktop&apos;s shortcut service refused (answer %1)</source>
        <translation>桌面的快捷键服务拒绝了请求（应答 %1）</translation>
    </message>
    <message>
        <source>the desktop&apos;s shortcut service gave no session</source>
        <translation>桌面的快捷键服务没有提供会话</translation>
    </message>
</context>
<context>
    <name>GnomeShortcut</name>
    <message>
        <source>gsettings could not be run</source>
        <translation>无法运行 gsettings</translation>
    </message>
    <message>
        <source>gsettings failed (exit status %1)</source>
        <translation>gsettings 运行失败（退出状态 %1）</translation>
    </message>
    <message>
        <source>the list of custom shortcuts could not be read: %1</source>
        <translation>无法读取自定义快捷键列表：%1</translation>
    </message>
</context>
<context>
    <name>IniDocument</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>无法读取 %1</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No picture (0/0)</source>
        <translation>没有图片 (0/0)</translation>
    </message>
</context>
<context>
    <name>PictureError</name>
    <message>
        <source>the picture is empty</source>
        <translation>图片是空的</translation>
    </message>
    <message>
        <source>the picture is too large for a BMP file</source>
        <translation>图片太大，无法保存为 BMP 文件</translation>
    </message>
    <message>
        <source>not a valid HEIC file (%1)</source>
        <translation>不是有效的 HEIC 文件（%1）</translation>
    </message>
    <message>
        <source>the picture is assembled too deeply (more than %1 levels)</source>
        <translation>图片的组合层次太深（超过 %1 层）</translation>
    </message>
    <message>
        <source>not a valid HEIC file (a part of the picture is missing)</source>
        <translation>不是有效的 HEIC 文件（图片缺少一部分）</translation>
    </message>
    <message>
        <source>the picture decodes the same parts over and over (%1 pixels from %2 pixels of coded parts)</source>
        <translation>图片反复解码相同的部分（由 %2 像素的编码部分得到 %1 像素）</translation>
    </message>
    <message>
        <source>the picture is made of too many parts (more than %1)</source>
        <translation>图片由太多部分组成（超过 %1 个）</translation>
    </message>
    <message>
        <source>the picture&apos;s parts are too large together (more than %1 pixels to decode)</source>
        <translation>图片各部分合计太大（需要解码超过 %1 像素）</translation>
    </message>
    <message>
        <source>there is not enough memory for the picture</source>
        <translation>内存不足，无法处理图片</translation>
    </message>
    <message>
        <source>the picture has no pixels (%1x%2)</source>
        <translation>图片没有像素（%1x%2）</translation>
    </message>
    <message>
        <source>the picture is too large (%1x%2 pixels, at most %3)</source>
        <translation>图片太大（%1x%2 像素，最多 %3）</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>文件是空的</translation>
    </message>
    <message>
        <source>the file is too large (%1 bytes)</source>
        <translation>文件太大（%1 字节）</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>文件太大</translation>
    </message>
    <message>
        <source>the data is not a picture of a known kind</source>
        <translation>数据不是已知类型的图片</translation>
    </message>
    <message>
        <source>Cannot load picture &quot;%1&quot;: %2</source>
        <translation>无法载入图片“%1”：%2</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>PictureList</name>
    <message>
        <source>the path is longer than %1 bytes, the longest the system opens</source>
        <translation>路径超过 %1 字节，即系统能打开的最大长度</translation>
    </message>
    <message>
        <source>the name is longer than %1 bytes, the longest file name</source>
        <translation>名称超过 %1 字节，即文件名的最大长度</translation>
    </message>
    <message>
        <source>the size text is longer than %1 characters</source>
        <translation>尺寸文字超过 %1 个字符</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>Some entries of %1 are not valid and are left out of the picture list:</source>
        <translation>%1 中有些条目无效，未加入图片列表：</translation>
    </message>
    <message>
        <source>
(and %1 more)</source>
        <translation>
（另有 %1 条）</translation>
    </message>
    <message>
        <source>File: %1
<byte value="xd"/>is not a valid picture file.</source>
        <translation>文件：%1
<byte value="xd"/>不是有效的图片文件。</translation>
    </message>
    <message>
        <source>1 file is already in the list and was skipped.</source>
        <translation>有 1 个文件已在列表中，已跳过。</translation>
    </message>
    <message>
        <source>%1 files are already in the list and were skipped.</source>
        <translation>有 %1 个文件已在列表中，已跳过。</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>GIF Image</source>
        <translation>GIF 图像</translation>
    </message>
    <message>
        <source>JPEG Image File</source>
        <translation>JPEG 图像文件</translation>
    </message>
    <message>
        <source>Bitmaps</source>
        <translation>位图</translation>
    </message>
    <message>
        <source>PNG Image</source>
        <translation>PNG 图像</translation>
    </message>
    <message>
        <source>WebP Image</source>
        <translation>WebP 图像</translation>
    </message>
    <message>
        <source>AVIF Image</source>
        <translation>AVIF 图像</translation>
    </message>
    <message>
        <source>HEIC Image</source>
        <translation>HEIC 图像</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash 动画</translation>
    </message>
    <message>
        <source>Any File</source>
        <translation>所有文件</translation>
    </message>
</context>
<context>
    <name>RemoteClient</name>
    <message>
        <source>morvane: the program could not be started
</source>
        <translation>morvane：无法启动程序
</translation>
    </message>
    <message>
        <source>morvane: the program started for the command ended at once (is there a display?)
</source>
        <translation>morvane：为执行命令而启动的程序立即退出了（是否有可用的显示？）
</translation>
    </message>
    <message>
        <source>morvane: morvane is not running
</source>
        <translation>morvane：morvane 没有在运行
</translation>
    </message>
</context>
<context>
    <name>Saver</name>
    <message>
        <source>%1 needs an X11 window that can be seen, and this is a Wayland session, where X11 windows (Xwayland&apos;s included) are not the desktop you see; use /S, which runs full screen</source>
        <translation>%1 需要一个可见的 X11 窗口，而这是 Wayland 会话，其中的 X11 窗口（包括 Xwayland 的）并不是你看到的桌面；请使用 /S，它以全屏方式运行</translation>
    </message>
    <message>
        <source>no root window to draw in (is there an X server? DISPLAY names none that answers)</source>
        <translation>没有可以绘制的根窗口（是否有 X 服务器？DISPLAY 指向的服务器没有响应）</translation>
    </message>
    <message>
        <source>no window %1 to draw in</source>
        <translation>没有可以绘制的窗口 %1</translation>
    </message>
</context>
<context>
    <name>SaverSettings</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>“%1”不是有效的整数</translation>
    </message>
    <message>
        <source>Can&apos;t find Morvane installed directory, please re-install Morvane.</source>
        <translation>找不到 Morvane 的安装目录，请重新安装 Morvane。</translation>
    </message>
</context>
<context>
    <name>SaverSettingsDialog</name>
    <message>
        <source>All (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp)</source>
        <translation>全部 (*.jpg *.jpeg *.bmp);;JPEG 图像文件 (*.jpg);;JPEG 图像文件 (*.jpeg);;位图 (*.bmp)</translation>
    </message>
    <message>
        <source>Morvane Settings</source>
        <translation>Morvane 设置</translation>
    </message>
    <message>
        <source>Transition</source>
        <translation>过渡效果</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>布局</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认值</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>样式：</translation>
    </message>
    <message>
        <source> Auto Style Change </source>
        <translation> 自动更换样式 </translation>
    </message>
    <message>
        <source>Sequential</source>
        <translation>依次</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>随机</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source> Progress Control </source>
        <translation> 进度控制 </translation>
    </message>
    <message>
        <source>Step (%):</source>
        <translation>步长 (%)：</translation>
    </message>
    <message>
        <source>Interval (ms):</source>
        <translation>间隔（毫秒）：</translation>
    </message>
    <message>
        <source>Preserve exact timing</source>
        <translation>保持精确计时</translation>
    </message>
    <message>
        <source>Use separate threads</source>
        <translation>使用单独的线程</translation>
    </message>
    <message>
        <source> Image Placement </source>
        <translation> 图片位置 </translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Stretch / Shrink</source>
        <translation>拉伸 / 缩小</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>保持宽高比</translation>
    </message>
    <message>
        <source> Background </source>
        <translation> 背景 </translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>方式：</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>平铺</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>拉伸</translation>
    </message>
    <message>
        <source>Change Background...</source>
        <translation>更改背景…</translation>
    </message>
    <message>
        <source> Frame </source>
        <translation> 边框 </translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Change Color...</source>
        <translation>更改颜色…</translation>
    </message>
    <message>
        <source>Use Morvane images</source>
        <translation>使用 Morvane 的图片</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>选择一个目录</translation>
    </message>
    <message>
        <source>Over draw images (same size only)</source>
        <translation>覆盖绘制图片（仅限相同尺寸）</translation>
    </message>
    <message>
        <source>Display Interval:</source>
        <translation>显示间隔：</translation>
    </message>
    <message>
        <source>Select folder of images for slide show:</source>
        <translation>选择幻灯片放映的图片文件夹：</translation>
    </message>
    <message>
        <source>Select Background Image</source>
        <translation>选择背景图片</translation>
    </message>
    <message>
        <source>(no picture)</source>
        <translation>（无图片）</translation>
    </message>
    <message>
        <source>[ %1 Seconds ]</source>
        <translation>[ %1 秒 ]</translation>
    </message>
</context>
<context>
    <name>ShowShortcut</name>
    <message>
        <source>Ctrl+Alt+F is not available on this desktop: under Wayland no program can take a key.</source>
        <translation>此桌面无法使用 Ctrl+Alt+F：在 Wayland 下，任何程序都不能占用按键。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is active on this X11 display.</source>
        <translation>Ctrl+Alt+F 已在此 X11 显示上生效。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is not active: there is no X11 display to take it on.</source>
        <translation>Ctrl+Alt+F 未生效：没有可以注册它的 X11 显示。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is not active: the keyboard layout has no F key.</source>
        <translation>Ctrl+Alt+F 未生效：键盘布局中没有 F 键。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is not active: another program already uses it.</source>
        <translation>Ctrl+Alt+F 未生效：已有其他程序在使用它。</translation>
    </message>
    <message>
        <source>the desktop did not keep the shortcut</source>
        <translation>桌面没有保留该快捷键</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is not active yet.</source>
        <translation>Ctrl+Alt+F 尚未生效。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is active through this desktop&apos;s shortcut (Settings, Keyboard, Custom Shortcuts).</source>
        <translation>Ctrl+Alt+F 已通过此桌面的快捷键生效（设置 &gt; 键盘 &gt; 自定义快捷键）。</translation>
    </message>
    <message>
        <source> Add the shortcut to this desktop to use it.</source>
        <translation>将快捷键添加到此桌面即可使用。</translation>
    </message>
    <message>
        <source>The shortcut could not be added: %1.</source>
        <translation>无法添加快捷键：%1。</translation>
    </message>
    <message>
        <source> Add this line to the sway configuration (~/.config/sway/config) and reload it:</source>
        <translation>请将下面这一行添加到 sway 配置文件（~/.config/sway/config）并重新加载：</translation>
    </message>
    <message>
        <source> Bind Ctrl+Alt+F to this command in the desktop&apos;s keyboard settings:</source>
        <translation>请在桌面的键盘设置中把 Ctrl+Alt+F 绑定到此命令：</translation>
    </message>
    <message>
        <source>Asking the desktop&apos;s shortcut service...</source>
        <translation>正在询问桌面的快捷键服务…</translation>
    </message>
    <message>
        <source>Waiting for the desktop to add the shortcut...</source>
        <translation>正在等待桌面添加快捷键…</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is active through this desktop&apos;s shortcut.</source>
        <translation>Ctrl+Alt+F 已通过此桌面的快捷键生效。</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F is active through this desktop&apos;s shortcut (%1).</source>
        <translation>Ctrl+Alt+F 已通过此桌面的快捷键生效（%1）。</translation>
    </message>
    <message>
        <source>The shortcut cannot be added here: %1. Bind Ctrl+Alt+F to this command in the desktop&apos;s settings:</source>
        <translation>无法在此添加快捷键：%1。请在桌面设置中把 Ctrl+Alt+F 绑定到此命令：</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>the running copy gave an answer not understood</source>
        <translation>正在运行的程序给出了无法理解的应答</translation>
    </message>
    <message>
        <source>not a command</source>
        <translation>不是命令</translation>
    </message>
    <message>
        <source>no commands are taken</source>
        <translation>不接受命令</translation>
    </message>
    <message>
        <source>the running copy did not take the command</source>
        <translation>正在运行的程序没有接受该命令</translation>
    </message>
    <message>
        <source>the running copy did not answer</source>
        <translation>正在运行的程序没有应答</translation>
    </message>
</context>
<context>
    <name>SlideshowWindow</name>
    <message>
        <source>Morvane Screen Saver</source>
        <translation>Morvane 屏幕保护程序</translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message>
        <source>No picture is selected</source>
        <translation>未选择图片</translation>
    </message>
    <message>
        <source>Only one picture is selected</source>
        <translation>只选择了一张图片</translation>
    </message>
    <message>
        <source>Totally %1 pictures are selected</source>
        <translation>共选择了 %1 张图片</translation>
    </message>
    <message>
        <source>Rotates at every startup</source>
        <translation>每次启动时更换</translation>
    </message>
    <message>
        <source>Rotates at every %1 minutes</source>
        <translation>每 %1 分钟更换一次</translation>
    </message>
    <message>
        <source>Displays calendar</source>
        <translation>显示日历</translation>
    </message>
    <message>
        <source>Doesn&apos;t display calendar</source>
        <translation>不显示日历</translation>
    </message>
    <message>
        <source>Displays daily notice</source>
        <translation>显示每日提醒</translation>
    </message>
    <message>
        <source>Doesn&apos;t display daily notice</source>
        <translation>不显示每日提醒</translation>
    </message>
    <message>
        <source>Rotates after %1 seconds</source>
        <translation>每 %1 秒切换一次</translation>
    </message>
    <message>
        <source>Random uses transition effects</source>
        <translation>随机使用过渡效果</translation>
    </message>
    <message>
        <source>Uses transition effects in turn</source>
        <translation>依次使用过渡效果</translation>
    </message>
    <message>
        <source>Uses specified transition effect</source>
        <translation>使用指定的过渡效果</translation>
    </message>
    <message>
        <source>Exits after startup</source>
        <translation>启动后退出</translation>
    </message>
    <message>
        <source>Doesn&apos;t exit after startup</source>
        <translation>启动后不退出</translation>
    </message>
</context>
<context>
    <name>SwayDesktopBackground</name>
    <message>
        <source>swaymsg could not ask sway for its outputs (is swaymsg installed, and SWAYSOCK the socket of the running sway?)</source>
        <translation>swaymsg 无法向 sway 查询输出（是否已安装 swaymsg，SWAYSOCK 是否指向正在运行的 sway 的套接字？）</translation>
    </message>
    <message>
        <source>sway&apos;s list of outputs could not be read</source>
        <translation>无法读取 sway 的输出列表</translation>
    </message>
    <message>
        <source>sway has no active output</source>
        <translation>sway 没有活动的输出</translation>
    </message>
    <message>
        <source>sway cannot be given the wallpaper file %1 safely: its path holds characters sway&apos;s commands interpret; choose a folder without them</source>
        <translation>无法安全地把壁纸文件 %1 交给 sway：其路径中含有 sway 命令会解释的字符；请选择不含这些字符的文件夹</translation>
    </message>
    <message>
        <source>sway&apos;s output name %1 cannot be passed on safely</source>
        <translation>无法安全地传递 sway 的输出名称 %1</translation>
    </message>
    <message>
        <source>a copy of %1 could not be written</source>
        <translation>无法写入 %1 的副本</translation>
    </message>
    <message>
        <source>sway refused the wallpaper of output %1%2</source>
        <translation>sway 拒绝了输出 %1 的壁纸%2</translation>
    </message>
    <message>
        <source>the monitors&apos; wallpaper files were not written</source>
        <translation>各显示器的壁纸文件没有写入</translation>
    </message>
    <message>
        <source>the monitor %1 is not one of sway&apos;s outputs (%2)</source>
        <translation>显示器 %1 不是 sway 的输出之一（%2）</translation>
    </message>
    <message>
        <source>without a name</source>
        <translation>无名称</translation>
    </message>
</context>
<context>
    <name>SwaybgDesktopBackground</name>
    <message>
        <source>swaybg, which draws the wallpaper on this desktop, is not installed; install it, or set %1 in settings.ini</source>
        <translation>此桌面用 swaybg 绘制壁纸，但它没有安装；请安装它，或在 settings.ini 中设置 %1</translation>
    </message>
    <message>
        <source>swaybg could not be started</source>
        <translation>无法启动 swaybg</translation>
    </message>
    <message>
        <source>swaybg ended at once: the compositor may not let it draw the background; set %1 in settings.ini to a command that does</source>
        <translation>swaybg 立即退出了：合成器可能不允许它绘制背景；请在 settings.ini 中把 %1 设为可以设置背景的命令</translation>
    </message>
    <message>
        <source>%1 could not be written</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>the monitors&apos; wallpaper files were not written</source>
        <translation>各显示器的壁纸文件没有写入</translation>
    </message>
    <message>
        <source>a monitor has no output name to give swaybg</source>
        <translation>有一台显示器没有可交给 swaybg 的输出名称</translation>
    </message>
    <message>
        <source>there is no monitor</source>
        <translation>没有显示器</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>the file does not exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>这是一个文件夹</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>这不是普通文件</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>无法打开文件“%1”。%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too large.</source>
        <translation>文件“%1”太大。</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>无法写入文件“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>无法写入文件“%1”。</translation>
    </message>
</context>
<context>
    <name>TransitionStyles</name>
    <message>
        <source>Expand from right</source>
        <translation>从右展开</translation>
    </message>
    <message>
        <source>Expand from left</source>
        <translation>从左展开</translation>
    </message>
    <message>
        <source>Slide in from right</source>
        <translation>从右滑入</translation>
    </message>
    <message>
        <source>Slide in from left</source>
        <translation>从左滑入</translation>
    </message>
    <message>
        <source>Reveal from left</source>
        <translation>从左揭开</translation>
    </message>
    <message>
        <source>Reveal from right</source>
        <translation>从右揭开</translation>
    </message>
    <message>
        <source>Reveal from top</source>
        <translation>从上揭开</translation>
    </message>
    <message>
        <source>Reveal from bottom</source>
        <translation>从下揭开</translation>
    </message>
    <message>
        <source>Reveal from top-left</source>
        <translation>从左上揭开</translation>
    </message>
    <message>
        <source>Reveal from top-right</source>
        <translation>从右上揭开</translation>
    </message>
    <message>
        <source>Reveal from bottom-left</source>
        <translation>从左下揭开</translation>
    </message>
    <message>
        <source>Reveal from bottom-right</source>
        <translation>从右下揭开</translation>
    </message>
    <message>
        <source>Slide in from top</source>
        <translation>从上滑入</translation>
    </message>
    <message>
        <source>Slide in from bottom</source>
        <translation>从下滑入</translation>
    </message>
    <message>
        <source>Slide in from top-left</source>
        <translation>从左上滑入</translation>
    </message>
    <message>
        <source>Slide in from top-right</source>
        <translation>从右上滑入</translation>
    </message>
    <message>
        <source>Slide in from bottom-left</source>
        <translation>从左下滑入</translation>
    </message>
    <message>
        <source>Slide in from bottom-right</source>
        <translation>从右下滑入</translation>
    </message>
    <message>
        <source>Expand from top</source>
        <translation>从上展开</translation>
    </message>
    <message>
        <source>Expand from bottom</source>
        <translation>从下展开</translation>
    </message>
    <message>
        <source>Expand horizontally from center</source>
        <translation>从中央水平展开</translation>
    </message>
    <message>
        <source>Expand vertically from center</source>
        <translation>从中央垂直展开</translation>
    </message>
    <message>
        <source>Push from left</source>
        <translation>从左推入</translation>
    </message>
    <message>
        <source>Push from right</source>
        <translation>从右推入</translation>
    </message>
    <message>
        <source>Push from top</source>
        <translation>从上推入</translation>
    </message>
    <message>
        <source>Push from bottom</source>
        <translation>从下推入</translation>
    </message>
    <message>
        <source>Squeeze from left</source>
        <translation>从左挤压</translation>
    </message>
    <message>
        <source>Squeeze from right</source>
        <translation>从右挤压</translation>
    </message>
    <message>
        <source>Squeeze from top</source>
        <translation>从上挤压</translation>
    </message>
    <message>
        <source>Squeeze from bottom</source>
        <translation>从下挤压</translation>
    </message>
    <message>
        <source>Wipe from left</source>
        <translation>从左擦除</translation>
    </message>
    <message>
        <source>Wipe from right</source>
        <translation>从右擦除</translation>
    </message>
    <message>
        <source>Wipe from top</source>
        <translation>从上擦除</translation>
    </message>
    <message>
        <source>Wipe from bottom</source>
        <translation>从下擦除</translation>
    </message>
    <message>
        <source>Wipe from top-left</source>
        <translation>从左上擦除</translation>
    </message>
    <message>
        <source>Wipe from top-right</source>
        <translation>从右上擦除</translation>
    </message>
    <message>
        <source>Wipe from bottom-left</source>
        <translation>从左下擦除</translation>
    </message>
    <message>
        <source>Wipe from bottom-right</source>
        <translation>从右下擦除</translation>
    </message>
    <message>
        <source>Soft wipe from left</source>
        <translation>从左柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from right</source>
        <translation>从右柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from top</source>
        <translation>从上柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from bottom</source>
        <translation>从下柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from top-left</source>
        <translation>从左上柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from top-right</source>
        <translation>从右上柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from bottom-left</source>
        <translation>从左下柔和擦除</translation>
    </message>
    <message>
        <source>Soft wipe from bottom-right</source>
        <translation>从右下柔和擦除</translation>
    </message>
    <message>
        <source>Wavy wipe from left</source>
        <translation>从左波浪擦除</translation>
    </message>
    <message>
        <source>Wavy wipe from top</source>
        <translation>从上波浪擦除</translation>
    </message>
    <message>
        <source>Jagged wipe from left</source>
        <translation>从左锯齿擦除</translation>
    </message>
    <message>
        <source>Jagged wipe from top</source>
        <translation>从上锯齿擦除</translation>
    </message>
    <message>
        <source>Split out horizontally</source>
        <translation>水平向外分割</translation>
    </message>
    <message>
        <source>Split in horizontally</source>
        <translation>水平向内分割</translation>
    </message>
    <message>
        <source>Split out vertically</source>
        <translation>垂直向外分割</translation>
    </message>
    <message>
        <source>Split in vertically</source>
        <translation>垂直向内分割</translation>
    </message>
    <message>
        <source>Box out</source>
        <translation>盒状展开</translation>
    </message>
    <message>
        <source>Box in</source>
        <translation>盒状收缩</translation>
    </message>
    <message>
        <source>Box from top-left</source>
        <translation>从左上盒状展开</translation>
    </message>
    <message>
        <source>Box from top-right</source>
        <translation>从右上盒状展开</translation>
    </message>
    <message>
        <source>Box from bottom-left</source>
        <translation>从左下盒状展开</translation>
    </message>
    <message>
        <source>Box from bottom-right</source>
        <translation>从右下盒状展开</translation>
    </message>
    <message>
        <source>Cross out</source>
        <translation>十字展开</translation>
    </message>
    <message>
        <source>Cross in</source>
        <translation>十字收缩</translation>
    </message>
    <message>
        <source>Diagonal cross out</source>
        <translation>斜十字展开</translation>
    </message>
    <message>
        <source>Diagonal cross in</source>
        <translation>斜十字收缩</translation>
    </message>
    <message>
        <source>Blinds down</source>
        <translation>百叶窗向下</translation>
    </message>
    <message>
        <source>Blinds up</source>
        <translation>百叶窗向上</translation>
    </message>
    <message>
        <source>Blinds right</source>
        <translation>百叶窗向右</translation>
    </message>
    <message>
        <source>Blinds left</source>
        <translation>百叶窗向左</translation>
    </message>
    <message>
        <source>Wide blinds down</source>
        <translation>宽百叶窗向下</translation>
    </message>
    <message>
        <source>Wide blinds right</source>
        <translation>宽百叶窗向右</translation>
    </message>
    <message>
        <source>Diagonal blinds down-right</source>
        <translation>斜百叶窗向右下</translation>
    </message>
    <message>
        <source>Diagonal blinds down-left</source>
        <translation>斜百叶窗向左下</translation>
    </message>
    <message>
        <source>Horizontal comb</source>
        <translation>水平梳状</translation>
    </message>
    <message>
        <source>Vertical comb</source>
        <translation>垂直梳状</translation>
    </message>
    <message>
        <source>Fine horizontal comb</source>
        <translation>细密水平梳状</translation>
    </message>
    <message>
        <source>Fine vertical comb</source>
        <translation>细密垂直梳状</translation>
    </message>
    <message>
        <source>Checkerboard across</source>
        <translation>棋盘格横向</translation>
    </message>
    <message>
        <source>Checkerboard down</source>
        <translation>棋盘格纵向</translation>
    </message>
    <message>
        <source>Large checkerboard across</source>
        <translation>大棋盘格横向</translation>
    </message>
    <message>
        <source>Large checkerboard down</source>
        <translation>大棋盘格纵向</translation>
    </message>
    <message>
        <source>Random blocks (small)</source>
        <translation>随机方块（小）</translation>
    </message>
    <message>
        <source>Random blocks (medium)</source>
        <translation>随机方块（中）</translation>
    </message>
    <message>
        <source>Random blocks (large)</source>
        <translation>随机方块（大）</translation>
    </message>
    <message>
        <source>Blocks spiral in</source>
        <translation>方块螺旋向内</translation>
    </message>
    <message>
        <source>Blocks spiral out</source>
        <translation>方块螺旋向外</translation>
    </message>
    <message>
        <source>Blocks snake across</source>
        <translation>方块蛇形横向</translation>
    </message>
    <message>
        <source>Blocks snake down</source>
        <translation>方块蛇形纵向</translation>
    </message>
    <message>
        <source>Blocks diagonal from top-left</source>
        <translation>从左上方块斜向展开</translation>
    </message>
    <message>
        <source>Blocks diagonal from bottom-right</source>
        <translation>从右下方块斜向展开</translation>
    </message>
    <message>
        <source>Blocks row by row</source>
        <translation>方块逐行</translation>
    </message>
    <message>
        <source>Blocks column by column</source>
        <translation>方块逐列</translation>
    </message>
    <message>
        <source>Random horizontal lines</source>
        <translation>随机水平线条</translation>
    </message>
    <message>
        <source>Random vertical lines</source>
        <translation>随机垂直线条</translation>
    </message>
    <message>
        <source>Random horizontal bars</source>
        <translation>随机水平条纹</translation>
    </message>
    <message>
        <source>Random vertical bars</source>
        <translation>随机垂直条纹</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>溶解</translation>
    </message>
    <message>
        <source>Coarse dissolve</source>
        <translation>粗粒溶解</translation>
    </message>
    <message>
        <source>Soft dissolve</source>
        <translation>柔和溶解</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>淡入淡出</translation>
    </message>
    <message>
        <source>Fade through black</source>
        <translation>经黑色淡入淡出</translation>
    </message>
    <message>
        <source>Fade through white</source>
        <translation>经白色淡入淡出</translation>
    </message>
    <message>
        <source>Circle out</source>
        <translation>圆形展开</translation>
    </message>
    <message>
        <source>Circle in</source>
        <translation>圆形收缩</translation>
    </message>
    <message>
        <source>Circle from top-left</source>
        <translation>从左上圆形展开</translation>
    </message>
    <message>
        <source>Circle from top-right</source>
        <translation>从右上圆形展开</translation>
    </message>
    <message>
        <source>Circle from bottom-left</source>
        <translation>从左下圆形展开</translation>
    </message>
    <message>
        <source>Circle from bottom-right</source>
        <translation>从右下圆形展开</translation>
    </message>
    <message>
        <source>Circle from top</source>
        <translation>从上圆形展开</translation>
    </message>
    <message>
        <source>Circle from bottom</source>
        <translation>从下圆形展开</translation>
    </message>
    <message>
        <source>Soft circle out</source>
        <translation>柔和圆形展开</translation>
    </message>
    <message>
        <source>Soft circle in</source>
        <translation>柔和圆形收缩</translation>
    </message>
    <message>
        <source>Ellipse out</source>
        <translation>椭圆展开</translation>
    </message>
    <message>
        <source>Ellipse in</source>
        <translation>椭圆收缩</translation>
    </message>
    <message>
        <source>Circles</source>
        <translation>多个圆形</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>圆环</translation>
    </message>
    <message>
        <source>Diamond out</source>
        <translation>菱形展开</translation>
    </message>
    <message>
        <source>Diamond in</source>
        <translation>菱形收缩</translation>
    </message>
    <message>
        <source>Diamonds out</source>
        <translation>多个菱形展开</translation>
    </message>
    <message>
        <source>Diamonds in</source>
        <translation>多个菱形收缩</translation>
    </message>
    <message>
        <source>Star out</source>
        <translation>星形展开</translation>
    </message>
    <message>
        <source>Star in</source>
        <translation>星形收缩</translation>
    </message>
    <message>
        <source>Triangle up</source>
        <translation>三角形向上</translation>
    </message>
    <message>
        <source>Triangle down</source>
        <translation>三角形向下</translation>
    </message>
    <message>
        <source>Hexagon out</source>
        <translation>六边形展开</translation>
    </message>
    <message>
        <source>Hexagon in</source>
        <translation>六边形收缩</translation>
    </message>
    <message>
        <source>Clockwise from 12 o&apos;clock</source>
        <translation>从 12 点钟方向顺时针</translation>
    </message>
    <message>
        <source>Clockwise from 3 o&apos;clock</source>
        <translation>从 3 点钟方向顺时针</translation>
    </message>
    <message>
        <source>Clockwise from 6 o&apos;clock</source>
        <translation>从 6 点钟方向顺时针</translation>
    </message>
    <message>
        <source>Clockwise from 9 o&apos;clock</source>
        <translation>从 9 点钟方向顺时针</translation>
    </message>
    <message>
        <source>Anticlockwise from 12 o&apos;clock</source>
        <translation>从 12 点钟方向逆时针</translation>
    </message>
    <message>
        <source>Anticlockwise from 3 o&apos;clock</source>
        <translation>从 3 点钟方向逆时针</translation>
    </message>
    <message>
        <source>Anticlockwise from 6 o&apos;clock</source>
        <translation>从 6 点钟方向逆时针</translation>
    </message>
    <message>
        <source>Anticlockwise from 9 o&apos;clock</source>
        <translation>从 9 点钟方向逆时针</translation>
    </message>
    <message>
        <source>Fan from top</source>
        <translation>从上扇形展开</translation>
    </message>
    <message>
        <source>Fan from bottom</source>
        <translation>从下扇形展开</translation>
    </message>
    <message>
        <source>Fan from left</source>
        <translation>从左扇形展开</translation>
    </message>
    <message>
        <source>Fan from right</source>
        <translation>从右扇形展开</translation>
    </message>
    <message>
        <source>Pinwheel (4 blades)</source>
        <translation>风车（4 叶）</translation>
    </message>
    <message>
        <source>Pinwheel (8 blades)</source>
        <translation>风车（8 叶）</translation>
    </message>
    <message>
        <source>Corner clock from top-left</source>
        <translation>从左上角钟形展开</translation>
    </message>
    <message>
        <source>Corner clock from bottom-right</source>
        <translation>从右下角钟形展开</translation>
    </message>
    <message>
        <source>Spiral</source>
        <translation>螺旋</translation>
    </message>
    <message>
        <source>Zoom in from center</source>
        <translation>从中央放大</translation>
    </message>
    <message>
        <source>Zoom in from top-left</source>
        <translation>从左上放大</translation>
    </message>
    <message>
        <source>Zoom in from top-right</source>
        <translation>从右上放大</translation>
    </message>
    <message>
        <source>Zoom in from bottom-left</source>
        <translation>从左下放大</translation>
    </message>
    <message>
        <source>Zoom in from bottom-right</source>
        <translation>从右下放大</translation>
    </message>
    <message>
        <source>Zoom out to center</source>
        <translation>向中央缩小</translation>
    </message>
    <message>
        <source>Zoom out to top-left</source>
        <translation>向左上缩小</translation>
    </message>
    <message>
        <source>Zoom out to top-right</source>
        <translation>向右上缩小</translation>
    </message>
    <message>
        <source>Zoom out to bottom-left</source>
        <translation>向左下缩小</translation>
    </message>
    <message>
        <source>Zoom out to bottom-right</source>
        <translation>向右下缩小</translation>
    </message>
    <message>
        <source>Zoom and fade</source>
        <translation>缩放并淡化</translation>
    </message>
    <message>
        <source>Spin in clockwise</source>
        <translation>顺时针旋入</translation>
    </message>
    <message>
        <source>Spin in anticlockwise</source>
        <translation>逆时针旋入</translation>
    </message>
    <message>
        <source>Spin out clockwise</source>
        <translation>顺时针旋出</translation>
    </message>
    <message>
        <source>Spin out anticlockwise</source>
        <translation>逆时针旋出</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>水平翻转</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>垂直翻转</translation>
    </message>
    <message>
        <source>Curtain open</source>
        <translation>拉开幕布</translation>
    </message>
    <message>
        <source>Curtain close</source>
        <translation>合上幕布</translation>
    </message>
    <message>
        <source>Doors open</source>
        <translation>开门</translation>
    </message>
    <message>
        <source>Doors close</source>
        <translation>关门</translation>
    </message>
    <message>
        <source>Strips slide horizontally</source>
        <translation>条带水平滑动</translation>
    </message>
    <message>
        <source>Strips slide vertically</source>
        <translation>条带垂直滑动</translation>
    </message>
    <message>
        <source>Staggered strips from left</source>
        <translation>从左交错条带</translation>
    </message>
    <message>
        <source>Staggered strips from top</source>
        <translation>从上交错条带</translation>
    </message>
    <message>
        <source>Shutter horizontally</source>
        <translation>水平快门</translation>
    </message>
    <message>
        <source>Shutter vertically</source>
        <translation>垂直快门</translation>
    </message>
    <message>
        <source>Wave slide from right</source>
        <translation>从右波浪滑入</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>像素化</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Usage: Morvane.SCR [/S | /C | /P WINDOW | -window-id WINDOW | -root]
The screen saver: shows the wallpaper manager&apos;s pictures full screen with transitions.

  /S                    the slideshow
  /C, no argument       the settings dialog
  /P WINDOW             a still picture in the X11 window WINDOW (a preview box)
  -window-id WINDOW     the slideshow inside WINDOW (decimal, or hexadecimal after 0x)
  -root                 the slideshow on the desktop&apos;s (virtual) root window
  XSCREENSAVER_WINDOW   in the environment: the slideshow inside that window
  -h, --help            print this help and exit
  -V, --version         print the version and exit

/P, -window-id, -root and XSCREENSAVER_WINDOW need an X11 desktop: in a Wayland session
(Xwayland included) they end with status 1. There, start /S when the session is idle,
for example: swayidle -w timeout 300 &apos;Morvane.SCR /S&apos;
</source>
        <translation>用法：Morvane.SCR [/S | /C | /P 窗口 | -window-id 窗口 | -root]
屏幕保护程序：以全屏方式配合过渡效果播放壁纸管理器中的图片。

  /S                    幻灯片放映
  /C，不带参数          设置对话框
  /P 窗口               在 X11 窗口（预览框）中显示一张静态图片
  -window-id 窗口       在该窗口中放映（十进制，或以 0x 开头的十六进制）
  -root                 在桌面的（虚拟）根窗口上放映
  XSCREENSAVER_WINDOW   环境变量：在它指定的窗口中放映
  -h, --help            显示此帮助并退出
  -V, --version         显示版本并退出

/P、-window-id、-root 和 XSCREENSAVER_WINDOW 需要 X11 桌面：在 Wayland 会话中
（包括 Xwayland）它们以状态 1 退出。在 Wayland 下，请在会话空闲时启动 /S，
例如：swayidle -w timeout 300 &apos;Morvane.SCR /S&apos;
</translation>
    </message>
</context>
<context>
    <name>WallpaperFileCheck</name>
    <message>
        <source>the wallpaper file %1 does not exist</source>
        <translation>壁纸文件 %1 不存在</translation>
    </message>
    <message>
        <source>the wallpaper %1 is not a file</source>
        <translation>壁纸 %1 不是文件</translation>
    </message>
</context>
<context>
    <name>WallpaperSettingsDialog</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>位置</translation>
    </message>
</context>
</TS>
