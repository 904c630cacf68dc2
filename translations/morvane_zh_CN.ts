<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Your desktop, a new picture every day.</source>
        <translation>你的桌面，每天一张新图片。</translation>
    </message>
    <message>
        <source>Please visit our website to download more Linux utilities.</source>
        <translation>欢迎访问我们的网站，下载更多 Linux 实用工具。</translation>
    </message>
    <message>
        <source>WebSite:</source>
        <translation>网站：</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>电子邮件：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CalendarPage</name>
    <message>
        <source>Left-Top</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Center-Top</source>
        <translation>中上</translation>
    </message>
    <message>
        <source>Right-Top</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Left-Middle</source>
        <translation>左中</translation>
    </message>
    <message>
        <source>Center-Middle</source>
        <translation>正中</translation>
    </message>
    <message>
        <source>Right-Middle</source>
        <translation>右中</translation>
    </message>
    <message>
        <source>Left-Bottom</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Center-Bottom</source>
        <translation>中下</translation>
    </message>
    <message>
        <source>Right-Bottom</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Display calendar on desktop</source>
        <translation>在桌面上显示日历</translation>
    </message>
    <message>
        <source>Calendar position: </source>
        <translation>日历显示在桌面的</translation>
    </message>
    <message>
        <source>of desktop</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Keep the calendar readable</source>
        <translation>保持日历清晰可读</translation>
    </message>
    <message>
        <source>Where the picture gives a text too little contrast, its halo is strengthened; the style&apos;s colours stay.</source>
        <translation>图片与文字对比度不足时加强文字光晕；样式中的颜色保持不变。</translation>
    </message>
    <message>
        <source>Keep the English calendar header</source>
        <translation>日历标题保持英文</translation>
    </message>
    <message>
        <source>Calendar Size</source>
        <translation>日历大小</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Calendar Font</source>
        <translation>日历字体</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>年份：</translation>
    </message>
    <message>
        <source>Week:</source>
        <translation>星期：</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>日期：</translation>
    </message>
    <message>
        <source>Font name:</source>
        <translation>字体：</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>字号：</translation>
    </message>
    <message>
        <source>Calendar Color</source>
        <translation>日历颜色</translation>
    </message>
    <message>
        <source>Please enter a valid font size.</source>
        <translation>请输入有效的字号。</translation>
    </message>
    <message>
        <source>Please enter a valid calendar width.</source>
        <translation>请输入有效的日历宽度。</translation>
    </message>
    <message>
        <source>Please enter a valid calendar height.</source>
        <translation>请输入有效的日历高度。</translation>
    </message>
    <message>
        <source>Year color:</source>
        <translation>年份颜色：</translation>
    </message>
    <message>
        <source>Week color:</source>
        <translation>星期颜色：</translation>
    </message>
    <message>
        <source>Days color:</source>
        <translation>日期颜色：</translation>
    </message>
    <message>
        <source>Week background color:</source>
        <translation>星期栏背景色：</translation>
    </message>
    <message>
        <source>Weekends color:</source>
        <translation>周末颜色：</translation>
    </message>
</context>
<context>
    <name>ColorPanel</name>
    <message>
        <source>Change Color ...</source>
        <translation>更改颜色…</translation>
    </message>
</context>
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
    <name>DesktopActions</name>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>无法启动%1：%2</translation>
    </message>
    <message>
        <source>The downloader was not found: %1 is missing or cannot be run. Please re-install Morvane.</source>
        <translation>找不到下载器：%1 不存在或无法运行。请重新安装 Morvane。</translation>
    </message>
    <message>
        <source>The downloader</source>
        <translation>下载器</translation>
    </message>
    <message>
        <source>The screen saver&apos;s settings were not found: neither xscreensaver-settings nor %1 is there. Please re-install Morvane.</source>
        <translation>找不到屏幕保护程序的设置：xscreensaver-settings 和 %1 都不存在。请重新安装 Morvane。</translation>
    </message>
    <message>
        <source>The screen saver&apos;s settings</source>
        <translation>屏幕保护程序设置</translation>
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
    <message>
        <source>Wallpaper:</source>
        <translation>壁纸：</translation>
    </message>
    <message>
        <source>Screensaver:</source>
        <translation>屏幕保护：</translation>
    </message>
    <message>
        <source>First picture</source>
        <translation>第一张图片</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>上一张图片</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>下一张图片</translation>
    </message>
    <message>
        <source>Last picture</source>
        <translation>最后一张图片</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>壁纸</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>屏幕保护</translation>
    </message>
    <message>
        <source>Downloader</source>
        <translation>下载器</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>morvane: the picture list is empty, so the wallpaper stays as it is; add pictures in the Wallpaper window (start morvane without -Q)
</source>
        <translation>morvane：图片列表为空，壁纸保持不变；请在“壁纸”窗口中添加图片（启动 morvane 时不要加 -Q）
</translation>
    </message>
    <message>
        <source>the wallpaper was not changed: %1</source>
        <translation>壁纸没有更换：%1</translation>
    </message>
    <message>
        <source>The picture list is empty, so there is no picture to change to.

Do you want to add pictures now?</source>
        <translation>图片列表为空，没有可以更换的图片。

现在添加图片吗？</translation>
    </message>
    <message>
        <source>unknown command: </source>
        <translation>未知命令：</translation>
    </message>
    <message>
        <source>morvane is ending</source>
        <translation>morvane 正在退出</translation>
    </message>
    <message>
        <source>the picture list is empty; add pictures in the Wallpaper window</source>
        <translation>图片列表为空；请在“壁纸”窗口中添加图片</translation>
    </message>
    <message>
        <source>the wallpaper was not changed to %1%2</source>
        <translation>壁纸没有更换为 %1%2</translation>
    </message>
    <message>
        <source>Open Morvane</source>
        <translation>打开 Morvane</translation>
    </message>
    <message>
        <source>Change Wallpaper</source>
        <translation>更换壁纸</translation>
    </message>
    <message>
        <source>ScreenSaver...</source>
        <translation>屏幕保护程序…</translation>
    </message>
    <message>
        <source>Pictures Downloader...</source>
        <translation>图片下载器…</translation>
    </message>
    <message>
        <source>General...</source>
        <translation>常规…</translation>
    </message>
    <message>
        <source>Wallpaper...</source>
        <translation>壁纸…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>关于…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Can not find help file, please re-install Morvane!</source>
        <translation>找不到帮助文件，请重新安装 Morvane！</translation>
    </message>
</context>
<context>
    <name>NoticeOverlay</name>
    <message>
        <source>in 1 day: %1</source>
        <translation>1 天后：%1</translation>
    </message>
    <message>
        <source>in %1 days: %2</source>
        <translation>%1 天后：%2</translation>
    </message>
</context>
<context>
    <name>NoticePage</name>
    <message>
        <source>Display daily notice on desktop</source>
        <translation>在桌面上显示每日提醒</translation>
    </message>
    <message>
        <source>Notice position: </source>
        <translation>提醒显示在桌面的</translation>
    </message>
    <message>
        <source>of desktop</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Click a day to add a daily notice</source>
        <translation>单击某一天即可添加每日提醒</translation>
    </message>
    <message>
        <source>List the notices due in the next</source>
        <translation>同时列出接下来</translation>
    </message>
    <message>
        <source>days (0: none)</source>
        <translation>天内的提醒（0：不列出）</translation>
    </message>
    <message>
        <source>Send the day&apos;s notices to the desktop&apos;s notifications</source>
        <translation>把当天的提醒发送到桌面通知</translation>
    </message>
    <message>
        <source>Days off and make-up work days:</source>
        <translation>放假和调休上班日：</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>China (CN)</source>
        <translation>中国（CN）</translation>
    </message>
    <message>
        <source>No data for this region: nothing is marked.</source>
        <translation>没有这个地区的数据：不作标记。</translation>
    </message>
    <message>
        <source>Marked for %1; other years are not marked.</source>
        <translation>已标记 %1 年；其他年份不作标记。</translation>
    </message>
</context>
<context>
    <name>NoticeRecurrence</name>
    <message>
        <source>This year has no such leap month: the ordinary month is used.</source>
        <translation>今年没有这个闰月：改用同数字的平月。</translation>
    </message>
    <message>
        <source>The month has 29 days: its last day is used.</source>
        <translation>这个月只有 29 天：改用当月最后一天。</translation>
    </message>
    <message>
        <source>29 February falls on 28 February in common years.</source>
        <translation>平年没有 2 月 29 日，改在 2 月 28 日。</translation>
    </message>
</context>
<context>
    <name>NoticeReminder</name>
    <message>
        <source>Notices for %1</source>
        <translation>%1 的提醒</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>General Options</source>
        <translation>常规选项</translation>
    </message>
    <message>
        <source>Start when I log in</source>
        <translation>登录时启动</translation>
    </message>
    <message>
        <source>Minimize on startup</source>
        <translation>启动时最小化</translation>
    </message>
    <message>
        <source>Quit Morvane after startup</source>
        <translation>启动后退出 Morvane</translation>
    </message>
    <message>
        <source>Hide Morvane</source>
        <translation>隐藏 Morvane</translation>
    </message>
    <message>
        <source>A different picture on each monitor</source>
        <translation>每台显示器显示不同的图片</translation>
    </message>
    <message>
        <source>(If checked, you can press Ctrl+Alt+F to show Morvane)</source>
        <translation>（选中后，可按 Ctrl+Alt+F 显示 Morvane）</translation>
    </message>
    <message>
        <source>Change wallpaper at every</source>
        <translation>更换壁纸的时机</translation>
    </message>
    <message>
        <source>Log-in (Recommended)</source>
        <translation>每次登录（推荐）</translation>
    </message>
    <message>
        <source>Morvane startup</source>
        <translation>每次启动 Morvane</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>分钟更换一次</translation>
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
        <source>Add the shortcut to this desktop</source>
        <translation>将快捷键添加到此桌面</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>“%1”不是有效的数值</translation>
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
    <name>PlannerMonthView</name>
    <message>
        <source>(no text)</source>
        <translation>（无文字）</translation>
    </message>
    <message>
        <source>Click a day to add a daily notice</source>
        <translation>单击某一天即可添加每日提醒</translation>
    </message>
    <message>
        <source>Previous Year</source>
        <translation>上一年</translation>
    </message>
    <message>
        <source>Previous Month</source>
        <translation>上个月</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>下个月</translation>
    </message>
    <message>
        <source>Next Year</source>
        <translation>下一年</translation>
    </message>
    <message>
        <source>Notices of the day</source>
        <translation>当天的提醒</translation>
    </message>
    <message>
        <source>Type the notice here</source>
        <translation>在此输入提醒内容</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>开始：</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>结束：</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>内容：</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>不重复</translation>
    </message>
    <message>
        <source>Every year on this date</source>
        <translation>每年的这个公历日期</translation>
    </message>
    <message>
        <source>Every year on this lunar date</source>
        <translation>每年的这个农历日期</translation>
    </message>
    <message>
        <source>Every lunar month on this lunar day</source>
        <translation>每个农历月的这一天</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>重复：</translation>
    </message>
    <message>
        <source>Lunar date: %1</source>
        <translation>农历：%1</translation>
    </message>
    <message>
        <source>Day off (休) %1</source>
        <translation>放假（休）%1</translation>
    </message>
    <message>
        <source>Make-up work day (班) %1</source>
        <translation>调休上班（班）%1</translation>
    </message>
    <message>
        <source>Lunar date: %1.</source>
        <translation>农历：%1。</translation>
    </message>
    <message>
        <source>Falls on %1.</source>
        <translation>下次在 %1。</translation>
    </message>
    <message>
        <source>No further date within the calendar&apos;s range.</source>
        <translation>在日历范围内没有下一次日期。</translation>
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
    <name>Usage</name>
    <message>
        <source>Usage: morvane [-Q | --no-change | COMMAND]
The wallpaper manager: it lives in the tray and makes a picture of its list the desktop
background at every start, every N minutes or on demand, with a month calendar on it.

  -Q             change the wallpaper once and exit (/Q, Q and quick work too; hold Ctrl
                 or Shift while it starts to keep it running); when the change fails it
                 says why on standard error and exits with status 1
                 (on Wayland the held keys cannot be seen: there it always exits)
  --no-change    start without changing the wallpaper
  -h, --help     print this help and exit
  -V, --version  print the version and exit

Commands to the running program (exit status 0 when done, 1 with the reason on
standard error):
  --next, --previous, --first, --last
                 show the next, previous, first or last picture of the list, as the
                 window&apos;s arrows do (no wrap at either end); when morvane is not
                 running, it is started for the command
  --pause        hold the timed change until --resume or the program&apos;s end
  --resume       timed changes again, the period counted from now
  --show         open the window, as Ctrl+Alt+F does
  --status       print picture, index (from 1), count, rotation and minutes-to-next,
                 one &quot;key: value&quot; a line
The same commands are the methods Next, Previous, First, Last, Pause, Resume, Show and
Status of org.morvane.Wallpaper on the session bus (object /org/morvane/Wallpaper).

Ctrl+Alt+F or the tray icon opens the window. settings.ini and piclist.dat live in the
program folder: $MORVANE_HOME, else the program&apos;s own folder in a build tree or a
portable copy, else $XDG_DATA_HOME/morvane (~/.local/share/morvane).

On sway the wallpaper is set with swaymsg, on other layer-shell compositors by a swaybg
of morvane&apos;s own. WallpaperCommand=COMMAND in the [General Options] section of
settings.ini sets it with a command of your own instead, %f standing for the picture
file (for example: WallpaperCommand=swww img %f).
</source>
        <translation>用法：morvane [-Q | --no-change | 命令]
壁纸管理器：常驻系统托盘，在每次启动时、每隔 N 分钟或按需把列表中的一张图片设为
桌面背景，并在图片上绘制月历。

  -Q             更换一次壁纸后退出（也可用 /Q、Q 和 quick；启动时按住 Ctrl 或 Shift
                 可让它继续运行）；更换失败时在标准错误输出中说明原因，并以状态 1 退出
                 （在 Wayland 下无法检测按住的键：总是退出）
  --no-change    启动时不更换壁纸
  -h, --help     显示此帮助并退出
  -V, --version  显示版本并退出

发给正在运行的程序的命令（完成时退出状态为 0，失败时为 1，并在标准错误输出中说明原因）：
  --next, --previous, --first, --last
                 显示列表中的下一张、上一张、第一张或最后一张图片，与窗口中的箭头
                 相同（两端都不循环）；morvane 未运行时会为此命令启动它
  --pause        暂停定时更换，直到 --resume 或程序退出
  --resume       恢复定时更换，从现在开始计算周期
  --show         打开窗口，与 Ctrl+Alt+F 相同
  --status       输出图片、序号（从 1 开始）、总数、更换方式和距下次更换的分钟数，
                 每行一个“key: value”
这些命令也是会话总线上 org.morvane.Wallpaper 的方法 Next、Previous、First、Last、
Pause、Resume、Show 和 Status（对象 /org/morvane/Wallpaper）。

按 Ctrl+Alt+F 或单击托盘图标可打开窗口。settings.ini 和 piclist.dat 保存在程序文件夹中：
$MORVANE_HOME；未设置时为构建目录或便携副本中程序自身所在的文件夹；否则为
$XDG_DATA_HOME/morvane（~/.local/share/morvane）。

在 sway 上用 swaymsg 设置壁纸，在其他 layer-shell 合成器上用 morvane 自己启动的 swaybg。
在 settings.ini 的 [General Options] 节中写入 WallpaperCommand=命令，即可改用你自己的命令，
%f 表示图片文件（例如：WallpaperCommand=swww img %f）。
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
        <source>Wallpaper Settings</source>
        <translation>壁纸设置</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>壁纸</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>日历</translation>
    </message>
    <message>
        <source>Daily Notice</source>
        <translation>每日提醒</translation>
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
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>尺寸：</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>Add or remove screenshot files:</source>
        <translation>添加或删除图片文件：</translation>
    </message>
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
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>添加文件夹</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Add Picture</source>
        <translation>添加图片</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Checking pictures...</source>
        <translation>正在检查图片…</translation>
    </message>
    <message>
        <source>Please choose a picture folder</source>
        <translation>请选择图片文件夹</translation>
    </message>
    <message>
        <source>Are you sure to delete all pictures?</source>
        <translation>确定要删除所有图片吗？</translation>
    </message>
    <message>
        <source>(and %1 more)</source>
        <translation>（另有 %1 行）</translation>
    </message>
    <message>
        <source>These lines of noticelist.dat could not be read. They are kept in the file unchanged:

</source>
        <translation>noticelist.dat 中的以下各行无法读取，它们在文件中保持原样：

</translation>
    </message>
</context>
</TS>
